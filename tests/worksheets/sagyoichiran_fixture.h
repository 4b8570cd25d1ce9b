#pragma once
#include "../organisation/orgfixture.h"
#include <QString>

// The jobs of company 01 (closing day 20, fiscal year ending in March) over the halves 20100
// (2010 4 … 2010 9) and 20101 (201010 … 2011 3), and the month rows of three employees:
//   E1 in 10/A/a throughout;
//   E2 in 10/A/a until 2010/06/30, then in 10/B/b (the closing date of 2010 7 is 2010/07/20);
//   E3 without an affiliation until 2010/10/01, then in 10/B/b.
// Jobs: J1 of 10/A/a in both halves (20100: month 1 plan 600 minutes, budget 10,000), J2 of
// 10/B/b in 20100 (plan 600 in month 2), the no-job rows of 10/A/a and 10/B/b in 20100 and of
// 10/A/a in 20101.
namespace SagyoFixture {

void job(const QString &ki, const QString &j, const QString &b, const QString &k, const QString &number,
         const QString &name, qint64 plan1 = 0, double budget1 = 0, qint64 plan2 = 0);
void noJob(const QString &ki, const QString &j, const QString &b, const QString &k);
// One 作業表月度別 row (作業IDX -1 for leave, else 0).
void monthRow(const QString &shain, const QString &nengetsudo, const QString &number, qint64 minutes, qint64 amount);
// One 作業表日別 row of a day.
void dayRow(const QString &shain, const QString &nengetsudo, int dayIdx, const QString &number, qint64 minutes);
void threeEmployees();
// A company of 1,000 employees (S0000…S0999 in 10/A/s0…s9; up to 10,000 by `employees`) with ten
// fiscal years of work-sheet month rows (600 an employee: four jobs and the leave row), a year of
// day rows of the first 1,000 (2.4 million: ten jobs on twenty days of each month of 20100 and
// 20101), and 25 jobs in each of those halves with the no-job rows of the ten sections.
void thousandEmployees(int employees = 1000);

} // namespace SagyoFixture
