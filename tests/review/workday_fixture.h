#pragma once
#include "review_fixture.h"

// Stored days of holiday work, substitute workdays and the leave linked to them.
namespace WorkdayFixture {

struct Slot
{
    Slot() = default;
    Slot(const char *c, const QString &l = {}, int m = 0) : code(QString::fromUtf8(c)), link(l), minutes(m) {}
    QString code;
    QString link;
    int minutes = 0;
};

// A stored day of employee 000001 with its two reason slots and its times.
inline bool day(CADO &db, const QString &key, int dayIdx, const QString &day, const QString &youbi, const Slot &s1,
                const Slot &s2 = {}, int kinmu = 0, const QString &in = QStringLiteral("__:__"),
                const QString &out = QStringLiteral("__:__"), const QString &shain = QStringLiteral("000001"))
{
    return db.GfncblnExecute("insert into 勤務表日別 (会社コード, 社員番号, 年月度, 週, 日IDX, 日, 曜日, 休日区分, 事由コード1,"
                             " 対応出勤日1, 代休時間1, 事由コード2, 対応出勤日2, 代休時間2, 出勤時刻, 退勤時刻, 勤務時間,"
                             " 承認未承認フラグ) values ('01', ?, ?, 1, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                             {shain, key, dayIdx, day, youbi, s1.code, s1.link, s1.minutes, s2.code, s2.link, s2.minutes,
                              in, out, kinmu},
                             false);
}

// The timesheet's month "2010 4" of employee 000001 loaded into the session's document, as the
// open timesheet holds it, with the right to change it.
inline void openTimesheet(KinmuHyoLogic &logic)
{
    KinmuFixture::target(QStringLiteral("000001"));
    logic.shain = {QStringLiteral("000001"), 20, QStringLiteral("0"), QStringLiteral("01"), QStringLiteral("02")};
    logic.loadShownMonth();
    logic.MblnKngnUpdKinmu = true;
}

// Every store of a month fails from now on (the day rows are refused).
inline bool refuseDays(CADO &db)
{
    if (db.isEmbedded())
        return db.GfncblnExecute("create trigger 日別不可 before insert on 勤務表日別"
                                 " begin select raise(abort, 'refused'); end",
                                 false);
    return db.GfncblnExecute("create or replace function 日別不可() returns trigger as $$"
                             " begin raise exception 'refused'; end $$ language plpgsql",
                             false)
           && db.GfncblnExecute("create trigger 日別不可 before insert on 勤務表日別 for each row"
                                " execute function 日別不可()",
                                false);
}

} // namespace WorkdayFixture

Q_DECLARE_METATYPE(WorkdayFixture::Slot)
