#pragma once
#include "timesheet/kinmuhyo_fixture.h"
#include <QFile>
#include <QProcess>

// The timesheet fixture (company 01: fiscal year ending in March, closing day 20, a yearly grant
// of 20 days and 10 half days, hours shown in tenths) with helpers for the stored months, days
// and balances that the review screens read.
namespace ReviewFixture {

// A stored month total with the columns a test names (the others empty).
inline bool month(CADO &db, const QString &shain, const QString &key, int shoteiDays, int kinmuMinutes, int yuukyuDays,
                  int zangyoMinutes = 0)
{
    return db.GfncblnExecute("insert into 勤務表月度別 (会社コード, 社員番号, 年月度, 所定勤務合計, 勤務時間合計, 残業時間合計,"
                             " 所定出勤日数, 有休日数, 午前半有休日数, 午後半有休日数) values ('01', ?, ?, ?, ?, ?, ?, ?, 0, 0)",
                             {shain, key, shoteiDays * 480, kinmuMinutes, zangyoMinutes, shoteiDays, yuukyuDays}, false);
}

// A stored day with its two reasons.
inline bool day(CADO &db, const QString &shain, const QString &key, int dayIdx, const QString &day, const QString &youbi,
                const QString &jiyu1, const QString &jiyu2)
{
    return db.GfncblnExecute("insert into 勤務表日別 (会社コード, 社員番号, 年月度, 週, 日IDX, 日, 曜日, 事由コード1, 事由コード2)"
                             " values ('01', ?, ?, 1, ?, ?, ?, ?, ?)",
                             {shain, key, dayIdx, day, youbi, jiyu1, jiyu2}, false);
}

inline bool balance(CADO &db, const QString &shain, const QString &nendo, int kurikosi, int fuyo, int shutoku,
                    int hanKurikosi, int hanFuyo, int hanShutoku)
{
    return db.GfncblnExecute("insert into 有休取得一覧 values ('01', ?, ?, ?, ?, ?, ?, ?, ?)",
                             {shain, nendo, kurikosi, fuyo, shutoku, hanKurikosi, hanFuyo, hanShutoku}, false);
}

// The balance row as "carry|grant|taken|half carry|half grant|half taken"; empty when none.
inline QString balanceRow(const QString &shain, const QString &nendo)
{
    const QStringList r = TestDb::rows("select 有休前年度繰越数, 有休本年度付与数, 有休本年度取得数, 半有休前年度繰越数,"
                                       " 半有休本年度付与数, 半有休本年度取得数 from 有休取得一覧 where 会社コード = '01'"
                                       " and 社員番号 = ? and 年度 = ?",
                                       {shain, nendo});
    return r.value(0);
}

// Makes every update of the year's balance row fail from now on, on both kinds.
inline bool refuseYear(CADO &db, const QString &nendo)
{
    if (db.isEmbedded())
        return db.GfncblnExecute(QStringLiteral("create trigger 年度不可 before update on 有休取得一覧 when old.年度 = '%1'"
                                                " begin select raise(abort, 'refused'); end").arg(nendo),
                                 false);
    return db.GfncblnExecute(QStringLiteral("create or replace function 年度不可() returns trigger as $$"
                                            " begin raise exception 'refused'; end $$ language plpgsql"),
                             false)
           && db.GfncblnExecute(QStringLiteral("create trigger 年度不可 before update on 有休取得一覧 for each row"
                                               " when (old.年度 = '%1') execute function 年度不可()").arg(nendo),
                                false);
}

// Runs a query with the stock client of the database kind (sqlite3 on the file, psql on the
// data-link's server) and returns its output lines; empty with a skip reason when it is missing.
inline QStringList stockQuery(const TestDb::Handle &h, const QString &sql, QString *why)
{
    QProcess p;
    if (h.db->isEmbedded()) {
        p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), h.path, sql});
    } else {
        QFile f(h.path);
        if (!f.open(QIODevice::ReadOnly)) {
            *why = QStringLiteral("no data-link file");
            return {};
        }
        QStringList conn;
        for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n'))
            if (line.contains(u'=') && !line.startsWith(u';'))
                conn << line.trimmed();
        p.start(QStringLiteral("psql"), {QStringLiteral("-XAtq"), conn.join(u' '), QStringLiteral("-c"), sql});
    }
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *why = QStringLiteral("stock client failed: ") + QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace ReviewFixture
