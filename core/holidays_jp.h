#pragma once
#include <QDate>
#include <QList>
#include <QString>

// One national holiday of Japan: its date and the name the holiday calendar shows.
struct JapaneseHoliday
{
    QDate date;
    QString name;
    bool operator==(const JapaneseHoliday &) const = default;
};

// The national holidays of one year under the holiday law as it now stands, in date order:
// the fixed days, the Monday holidays, the two equinox days (by the usual approximation of the
// equinox), a substitute holiday "振替休日" after a holiday that falls on a Sunday, and the
// citizens' holiday "国民の休日" on a day between two holidays. Empty for a year outside
// 2020..2099, where these rules or the equinox approximation do not hold.
QList<JapaneseHoliday> japaneseHolidays(int year);
// The years the rules above cover.
constexpr int kFirstHolidayYear = 2020;
constexpr int kLastHolidayYear = 2099;
