#pragma once
#include "fixtures.h"
#include <QDate>

// A timesheet month built the way the calendar builder fills one: period 1 to 30 April 2010
// (closing day 31), Saturdays prescribed and Sundays statutory holidays, 29 April a national
// holiday; every holiday starts with the reason 休日.
namespace Fixture {

struct DayRow {
    int day;
    const char *in = "__:__";
    const char *out = "__:__";
    const char *r1 = ""; // short names; holiday details by their detail short name
    const char *r2 = "";
    const char *goOut = "__:__";
    const char *back = "__:__";
};

inline void setReason(GtypKinmuDay &d, int slot, const char *shortName)
{
    const QString s = QString::fromUtf8(shortName);
    if (s.isEmpty())
        return;
    GsubSetJiyuCode(d, slot, s, false);
    if (d.事由[slot].事由コード.isEmpty())
        GsubSetJiyuCode(d, slot, s, true);
}

// A period of the given length from its first day; 29 April is a national holiday.
inline KinmuDays monthFrom(const QDate &first, int length, const QList<DayRow> &rows, int approvedUpTo = 0)
{
    KinmuDays days;
    static const QString youbi = QStringLiteral("月火水木金土日");
    int week = 1;
    for (int i = 0; i < length; ++i) {
        const QDate date = first.addDays(i);
        if (i > 0 && date.dayOfWeek() == 7)
            ++week;
        GtypKinmuDay &d = days[i];
        d.社員番号 = QStringLiteral("000001");
        d.年月度 = QStringLiteral("%1%2").arg(first.year()).arg(first.month(), 2);
        d.週 = static_cast<qint16>(week);
        d.日 = QStringLiteral("%1").arg(date.day(), 2);
        d.曜日 = youbi.at(date.dayOfWeek() - 1);
        const bool national = date.month() == 4 && date.day() == 29;
        d.休日区分 = date.dayOfWeek() == 7 ? 2 : (date.dayOfWeek() == 6 || national) ? 1 : 0;
        d.曜日色インデックス = national ? 0 : static_cast<qint16>(date.dayOfWeek() % 7 + 1);
        d.勤務体系コード = QStringLiteral("A");
        if (d.休日区分 != 0)
            setReason(d, 0, d.休日区分 == 1 ? "所休日" : "法休日");
        d.承認未承認フラグ = date.day() <= approvedUpTo ? 1 : 0;
    }
    for (const DayRow &s : rows) {
        GtypKinmuDay &d = days[s.day - 1];
        d.出勤時刻 = QString::fromUtf8(s.in);
        d.退勤時刻 = QString::fromUtf8(s.out);
        d.外出時刻 = QString::fromUtf8(s.goOut);
        d.再入時刻 = QString::fromUtf8(s.back);
        if (*s.r1) {
            d.事由[0] = KinmuJiyu{};
            setReason(d, 0, s.r1);
        }
        setReason(d, 1, s.r2);
    }
    return days;
}

inline KinmuDays april2010(const QList<DayRow> &rows, int approvedUpTo = 0)
{
    return monthFrom(QDate(2010, 4, 1), 30, rows, approvedUpTo);
}

// Every workday worked 09:00–18:00 except where the rows say otherwise.
inline QList<DayRow> fullMonth()
{
    QList<DayRow> s;
    for (int d : {19, 23, 26, 27, 28, 30})
        s.push_back({d, "09:00", "18:00"});
    s.push_back({1, "08:50", "20:10"});
    s.push_back({2, "09:20", "18:00"});
    s.push_back({5, "__:__", "__:__", "有休"});
    s.push_back({6, "13:00", "18:00", "前有"});
    s.push_back({7, "09:00", "23:30"});
    s.push_back({8, "__:__", "__:__", "欠勤"});
    s.push_back({9, "09:00", "18:00", "", "", "12:30", "14:00"});
    s.push_back({10, "09:00", "18:00", "所休出"});
    s.push_back({12, "__:__", "__:__", "代休"});
    s.push_back({13, "__:__", "__:__", "", "", "12:30", "14:00"}); // going out without clock times
    s.push_back({14, "09:00", "__:__"});
    s.push_back({15, "__:__", "__:__", "振休"});
    s.push_back({16, "09:00", "17:30"});
    s.push_back({18, "09:00", "05:00", "法休出"});
    s.push_back({20, "09:00", "12:00", "後代"});
    s.push_back({21, "__:__", "__:__", "前有", "後有"});
    s.push_back({22, "__:__", "__:__", "特休"});
    s.push_back({24, "09:00", "18:00", "振出"});
    return s;
}

} // namespace Fixture
