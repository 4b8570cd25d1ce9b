/*
 * Builds work patterns and leave reasons as stored rows and hands them to the rule tables. A test
 * takes a pattern from one of the builder functions, changes fields where needed, and row() turns
 * it into the column order the table setter expects; loadAll() and loadReasons() fill the tables
 * with the standard sets. Since columns are passed by position, fields and rows must keep their
 * order.
 */
#pragma once
#include "rules/kinmu_tables.h"
#include <QList>
#include <QPair>
#include <QVariantList>

// Work patterns and reasons for the engine's tests, written as the stored rows they come from.
namespace Fixture {

// Marks a time that is not set, such as a missing core time, lunch or break.
inline const QString X = QStringLiteral("__:__");

// The defaults form a complete day pattern, so a builder sets only what differs.
struct Pattern {
    QString code = QStringLiteral("A");
    int type = 0;    // 0 時間帯, 1 フレックス, 2 時間数
    int shukkin = 0; // 0 weekday, 1 holiday pattern
    QString start = QStringLiteral("09:00"), end = QStringLiteral("18:00");
    // Scheduled minutes: nine hours from 09:00 to 18:00 less one hour of lunch, 540 - 60 = 480.
    int P = 480;
    QString coreStart = X, coreEnd = X;
    QString nightStart = QStringLiteral("22:00"), nightEnd = QStringLiteral("05:00");
    QString higawari = QStringLiteral("05:00");
    // Minutes before and after lunch: 09:00 to 12:00 is 180, 13:00 to 18:00 is 300, together the
    // 480 of P.
    int am = 180, pm = 300;
    QVariant un = 15, uz = 15, us = 15;
    int tisou = 0;
    int lateLimit = 60, grace = 5, earlyLimit = 60;
    QString lunchStart = QStringLiteral("12:00"), lunchEnd = QStringLiteral("13:00");
    QList<QPair<QString, QString>> breaks;
    int zangyoStart = 480;

    // The 49 columns of 勤務体系一覧 in their stored order.
    QVariantList row() const
    {
        // 24 leading columns, then 8 breaks of 3 columns each and the overtime start: 24 + 24 + 1
        // = 49.
        QVariantList r = {QStringLiteral("C1"),
                          code,
                          QString(QStringLiteral("name ") + code),
                          type,
                          shukkin,
                          start,
                          end,
                          P,
                          coreStart,
                          coreEnd,
                          nightStart,
                          nightEnd,
                          higawari,
                          am,
                          pm,
                          un,
                          uz,
                          us,
                          tisou,
                          lateLimit,
                          grace,
                          earlyLimit,
                          lunchStart,
                          lunchEnd};
        // Unused breaks are written too, with X for both times, because the column after them must
        // stay in place. Entries beyond the eighth are not written.
        for (int k = 0; k < 8; ++k) {
            const bool set = k < breaks.size();
            r << QStringLiteral("休憩%1").arg(k + 1) << (set ? breaks[k].first : X) << (set ? breaks[k].second : X);
        }
        r << zangyoStart;
        return r;
    }
};

// The worked-example pattern: 09:00–18:00, lunch 12:00–13:00, night 22:00–05:00, all units 15.
inline Pattern teiji()
{
    return {};
}

// A night shift across midnight, the day changing at noon; no lunch, no breaks.
inline Pattern nightShift()
{
    Pattern p;
    p.code = QStringLiteral("N");
    p.start = QStringLiteral("22:00");
    p.end = QStringLiteral("07:00");
    // 22:00 to 07:00 is nine hours, and without lunch or breaks all 540 minutes count.
    p.P = 540;
    p.higawari = QStringLiteral("12:00");
    p.lunchStart = p.lunchEnd = X;
    p.am = p.pm = 0;
    return p;
}

inline Pattern flex()
{
    // Start, end, lunch and the 480 minutes stay at their defaults; only the type and the core
    // time differ.
    Pattern p;
    p.code = QStringLiteral("F");
    p.type = 1;
    p.coreStart = QStringLiteral("10:00");
    p.coreEnd = QStringLiteral("15:00");
    return p;
}

// Hours counted without lateness: 420 scheduled minutes, overtime after 480.
inline Pattern hours()
{
    Pattern p;
    p.code = QStringLiteral("H");
    p.type = 2;
    p.tisou = 1;
    p.P = 420;
    p.zangyoStart = 480;
    // Units of 1 in place of the default 15.
    p.un = p.uz = p.us = 1;
    return p;
}

// Index order of the patterns loaded by loadAll().
enum { A, N, F, H };

// The list must follow the order of the enum above, or an index such as F would reach another
// pattern.
inline void loadAll()
{
    setKinmuTaikeiRows({teiji().row(), nightShift().row(), flex().row(), hours().row()});
}

// The reasons with their details, as the loader's join returns them.
inline void loadReasons()
{
    // The last four arguments describe a detail and stay empty or 0 for a reason without one.
    auto r = [](const char *kbn, const char *code, const char *name, const char *ryaku, const char *dc = "",
                const char *dn = "", const char *dr = "", int kyu = 0) {
        return QVariantList{
            QString::fromUtf8(kbn), QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(ryaku),
            QString::fromUtf8(dc),  QString::fromUtf8(dn),   QString::fromUtf8(dr),   kyu};
    };
    // One row per detail: 200 and 300 appear twice, each time with a different detail code.
    setJiyuRows({
        r("0", "001", "遅刻", "遅刻"),
        r("1", "101", "有給休暇", "有休"),
        r("1", "102", "午前半有休", "前有"),
        r("1", "103", "午後半有休", "後有"),
        r("1", "105", "代休", "代休"),
        r("1", "106", "午前半代休", "前代"),
        r("1", "107", "午後半代休", "後代"),
        r("1", "109", "振替休日", "振休"),
        r("1", "110", "欠勤", "欠勤"),
        r("1", "111", "特別休暇", "特休"),
        r("2", "200", "休日", "休日", "201", "所定休日", "所休日", 1),
        r("2", "200", "休日", "休日", "202", "法定休日", "法休日", 2),
        r("3", "300", "休日出勤", "休出", "301", "所定休日出勤", "所休出", 1),
        r("3", "300", "休日出勤", "休出", "302", "法定休日出勤", "法休出", 2),
        r("4", "400", "振替出勤", "振出", "401", "振替出勤", "振出", 0),
    });
}

} // namespace Fixture
