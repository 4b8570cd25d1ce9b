/*
 * Supplies the branch list and the deletions offered for branches and work patterns in the company
 * settings. Each deletion is split into steps that the caller runs in order: the refusals, the
 * question text, then the delete itself. The delete functions repeat none of the refusals. A
 * refusal carries a message and title, a failed query carries dbError instead, and an empty
 * Failure means the deletion may go on.
 */
#include "organisation/kaisha_lists.h"
#include "core/cado.h"
#include "core/input.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "core/transaction.h"
#include "rules/db/kinmu_loaders.h"
#include "rules/kinmu_tables.h"

namespace Organisation::KaishaLists {

namespace {
Failure refusal(const QString &message, const char *title)
{
    Failure f;
    f.message = message;
    f.title = QString::fromUtf8(title);
    return f;
}
// Returns 0 after a failed query as well, so ok has to be tested before the count is taken to mean
// that nothing was found.
int count(CADO &db, const QString &sql, const QVariantList &params, bool &ok)
{
    ResultTable t;
    ok = db.GfnclngGetData(sql, params, t) >= 0;
    return ok ? t.integer(0, 0) : 0;
}
} // namespace

// A holder is reported ahead of the missing permission when both apply.
Failure lockRefusal(const QString &holder, bool mayUpdate)
{
    if (!holder.isEmpty())
        return refusal(QStringLiteral("「") + holder + QStringLiteral("」が使用中のため削除できません。"), "削除不可");
    if (!mayUpdate)
        return refusal(QStringLiteral("権限が無いため削除できません。"), "削除不可");
    return {};
}

QList<UnitRow> readHonshaSiten(CADO &db, bool *ok)
{
    // The columns are read by position from select *, with the company code in column 0. This is
    // the same column order that HonshaSiten::save relies on for its insert, so a change to the
    // table affects both.
    ResultTable t;
    const int n = db.GfnclngGetData(QStringLiteral("select * from 本社支店一覧 where 会社コード = ? order by 本社支店コード"),
                                    {GstrKaishaCd}, t);
    if (ok)
        *ok = n >= 0;
    QList<UnitRow> rows;
    // After a failed read n is negative, so the loop does not run and the list comes back empty.
    for (int r = 0; r < n; ++r) {
        UnitRow u;
        u.honshaShitenCd = t.text(1, r);
        u.name = t.text(2, r);
        u.kana = t.text(3, r);
        u.ryaku = t.text(4, r);
        u.daihyo = t.text(5, r);
        u.yuubin = t.text(6, r);
        u.juusho = t.text(7, r);
        u.tel = t.text(8, r);
        u.start = dateText(t(9, r));
        u.end = endText(t(10, r));
        u.valid = dateText(t(11, r));
        rows.append(u);
    }
    return rows;
}

QString honshaSitenDeleteNotice(const UnitRow &branch)
{
    return QStringLiteral("本社・支店「") + branch.honshaShitenCd + QStringLiteral("：") + branch.name
           + QStringLiteral("」を削除します。\r\nよろしいですか？");
}

Failure honshaSitenRefusal(CADO &db, const UnitRow &branch, const QString &deleteDate)
{
    bool ok = false;
    // Counts by code without any date, so a section that ended long ago still blocks the deletion,
    // whichever version of the branch was chosen.
    const int sections = count(db, QStringLiteral("select count(*) from 部課一覧 where 会社コード = ? and 本社支店コード = ?"),
                               {GstrKaishaCd, branch.honshaShitenCd}, ok);
    if (!ok) {
        Failure f;
        f.dbError = true;
        return f;
    }
    if (sections > 0)
        return refusal(QStringLiteral("本社・支店に属する部課が存在するため、削除できません"), "本社・支店削除不可");
    ResultTable t;
    const QDate d = Input::parseDate(deleteDate);
    const int n = db.GfnclngGetData(QStringLiteral("select 本社支店コード from 本社支店一覧 where 会社コード = ? and ")
                                        + Soshiki::currentOn(),
                                    {GstrKaishaCd, d, d}, t);
    if (n < 0) {
        Failure f;
        f.dbError = true;
        return f;
    }
    // If 01 is the only branch current on the date, 01 is refused but an expired 02 may go. With
    // two current branches neither is refused.
    if (n == 1 && t.text(0, 0) == branch.honshaShitenCd)
        return refusal(QStringLiteral("有効な本社・支店が０件になるため、削除できません"), "本社・支店削除不可");
    return {};
}

// The steps are chained with &&, so the commit is reached only if the transaction opened and the
// delete succeeded. The start date in the key leaves other versions of the branch in place.
bool deleteHonshaSiten(CADO &db, const UnitRow &branch)
{
    Transaction tx(db);
    return tx.isOpen()
           && db.GfncblnExecute(QStringLiteral("delete from 本社支店一覧 where 会社コード = ? and 本社支店コード = ? and 設置開始日 = ?"),
                                {GstrKaishaCd, branch.honshaShitenCd, Input::parseDate(branch.start)}, false)
           && tx.commit();
}

// Judged by the patterns loaded in memory, not by a query, so it depends on that table being up to
// date; deletePattern reloads it for this reason.
Failure lastPatternRefusal()
{
    if (KinmuTaikeiTable::all().size() > 1)
        return {};
    return refusal(QStringLiteral("勤務体系が０件になるため、削除できません。"), "削除不可");
}

Failure patternInUse(CADO &db, const QString &code, const QString &name)
{
    bool ok = false;
    int n = count(db, QStringLiteral("select count(*) from 勤務表日別 where 会社コード = ? and 勤務体系コード = ?"),
                  {GstrKaishaCd, code}, ok);
    // Employee defaults are searched only when the timesheet query succeeded and found nothing.
    // The second call overwrites ok, so the single test below covers a failure of either.
    if (ok && n == 0)
        n = count(db, QStringLiteral("select count(*) from 社員一覧 where 会社コード = ? and (平日勤務体系コード = ? or 休日勤務体系コード = ?)"),
                  {GstrKaishaCd, code, code}, ok);
    if (!ok) {
        Failure f;
        f.dbError = true;
        return f;
    }
    if (n > 0)
        return refusal(QStringLiteral("勤務体系「") + code + QStringLiteral("：") + name
                           + QStringLiteral("」は使用されているため、削除できません。"),
                       "削除不可");
    return {};
}

QString patternDeleteQuestion(const QString &code, const QString &name)
{
    return QStringLiteral("勤務体系「") + code + QStringLiteral("：") + name + QStringLiteral("」を削除します。よろしいですか？");
}

// The inner block ends the transaction before the reload. The reload follows the commit, so a
// failed delete leaves the loaded patterns unchanged.
bool deletePattern(CADO &db, const QString &code)
{
    {
        Transaction tx(db);
        if (!tx.isOpen()
            || !db.GfncblnExecute(QStringLiteral("delete from 勤務体系一覧 where 会社コード = ? and 勤務体系コード = ?"),
                                  {GstrKaishaCd, code}, false)
            || !tx.commit())
            return false;
    }
    GsubGetKinmuTaikei();
    return true;
}

} // namespace Organisation::KaishaLists
