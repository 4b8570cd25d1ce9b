#pragma once
#include <QString>

class CADO;

// One employee's paid-leave account of one fiscal year (有休取得一覧) as the balance screen shows
// and corrects it: whole days (有休) and half-day leaves (半有休) kept apart, each with carry-over,
// grant and taken; available = carry-over + grant, remaining = available − taken (either may be
// negative). The screen changes carry-over and grant only: the taken counts belong to the
// timesheet's recount.
namespace YuukyuShutoku {

struct Pool
{
    int kurikosi = 0, fuyo = 0, shutoku = 0;
    int kanou() const { return kurikosi + fuyo; }
    int zan() const { return kanou() - shutoku; }
};

struct Balance
{
    Pool yuu, han;
};

enum class Read { Row, NoRow, Failed };

// The row of the employee and year of the session's company.
Read read(CADO &db, const QString &shainBng, const QString &nendo, Balance &out);

// The carry-over into the next year of a remaining number: limited to 0 … one year's company
// grant, as the recount after every month store limits it, so that what is stored here stays.
int carry(int remaining, int grant);

// The exclusive-use key of an employee's year: 社員番号 followed by the four-digit 年度.
QString lockKey(const QString &shainBng, const QString &nendo);

// The reference date of a fiscal year: the closing date of its last pay month.
QString referenceDate(const QString &nendo, int shimebi);

// Stores carry-over and grant of the year and the carry-overs that follow into the next year's row
// (when it has one; none is inserted), in one transaction: both rows or neither. The taken
// counts are the ones shown. False when a statement failed (reported by the database class).
bool store(CADO &db, const QString &shainBng, const QString &nendo, const Balance &b);

} // namespace YuukyuShutoku
