/*
 * Checks, reads, saves and deletes the rows of 権限一覧 and 役職一覧. The check functions only look at the
 * values given and return the first failed test as a Failure; the insert and update functions do
 * not repeat them, so a caller runs the check first. The updates change a row and rename its code
 * inside one Transaction, while the deletions fill a Deletion with callbacks and hand it to
 * deleteGuarded. Deletions and the session reload work on GobjCADO and the session's globals; the
 * other database functions take connection and company as arguments.
 */
#include "employees/kengen_data.h"
#include "core/deletion.h"
#include "core/cado.h"
#include "core/haita.h"
#include "core/input.h"
#include "core/msgbox.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/transaction.h"

namespace KengenData {

namespace {

const QString kKengenScreen = QStringLiteral("権限情報");
const QString kYakushokuScreen = QStringLiteral("役職情報");
const QString kRefused = QStringLiteral("削除不可");

// Gives 0 when no row came back and -1 when the query failed, so that callers can tell a failed
// count from a real zero.
int count(CADO &db, const QString &sql, const QVariantList &params)
{
    ResultTable t;
    if (db.GfnclngGetData(sql, params, t) < 0)
        return -1;
    return t.rowCount() > 0 ? t.integer(0, 0) : 0;
}

// Builds message and title from the word in what: 権限 gives 権限名称が未入力です。 The field name is only
// passed through to the Failure.
Failure nameCheck(const QString &what, const QString &name, const QString &field)
{
    const QString n = what + QStringLiteral("名称");
    if (name.isEmpty())
        return {n + QStringLiteral("が未入力です。"), n + QStringLiteral("未入力"), field};
    // The limit is in bytes as GfnclngLenB counts them, not in characters, and exactly 40 still
    // passes.
    if (GfnclngLenB(name) > 40)
        return {n + QStringLiteral("が40バイトを超えています。"), n + QStringLiteral("不正"), field};
    return {};
}

// Table and column are joined in as text because a placeholder can stand only for a value, so
// callers must pass fixed names; company and code go in as parameters. The chain reaches commit()
// only when the transaction opened and the delete succeeded.
bool deleteRow(const QString &table, const QString &column, const QString &code)
{
    Transaction tx(*GobjCADO);
    return tx.isOpen()
           && GobjCADO->GfncblnExecute(QStringLiteral("delete from ") + table + QStringLiteral(" where 会社コード = ? and ")
                                           + column + QStringLiteral(" = ?"),
                                       {GstrKaishaCd, code}, false)
           && tx.commit();
}

} // namespace

QString scopeText(int scope)
{
    static const char *texts[] = {"自己データのみ", "所属部課内", "所属部門内", "所属事業所内", "全データ"};
    // A scope outside 0 to 4 is shown as its number, so 5 gives "5" instead of reading past the
    // end of the array.
    return scope >= 0 && scope <= 4 ? QString::fromUtf8(texts[scope]) : QString::number(scope);
}

QString kanouText(bool on) { return on ? QStringLiteral("可能") : QStringLiteral("不可"); }

int kengen(CADO &db, const QString &company, QList<Kengen> &out)
{
    out.clear();
    ResultTable t;
    // The cells are taken by position, so the reading depends on the column order of 権限一覧. Cell 0
    // is skipped, and a 0 in cell 6 marks the right as fixed.
    const int n = db.GfnclngGetData(QStringLiteral("select * from 権限一覧 where 会社コード = ? order by 権限コード"), {company}, t);
    for (int r = 0; r < n; ++r)
        out.append({t.text(1, r), t.text(2, r), t.integer(3, r), t.integer(4, r), t.integer(5, r) != 0,
                    t.integer(6, r) == 0});
    return n;
}

// The tests run in the order code, name, scopes. Scopes are compared as numbers: koushin 1 with
// sansho 3 fails, equal values pass.
Failure checkKengen(const Kengen &k)
{
    if (k.code.isEmpty())
        return {QStringLiteral("権限コードが未入力です。"), QStringLiteral("権限コード未入力"), QStringLiteral("txtKengenCd")};
    if (const Failure f = nameCheck(QStringLiteral("権限"), k.name, QStringLiteral("txtKengenName")); f.failed())
        return f;
    // An update scope narrower than the view scope is what the message names.
    if (k.koushin < k.sansho)
        return {QStringLiteral("個人データの更新権限が参照権限より弱く設定されています。"), QStringLiteral("更新権限不正"),
                QStringLiteral("cmbUpdKojin")};
    return {};
}

// 更新可否 is written as true whatever k.fixed says, so a right added here can be changed later.
bool insertKengen(CADO &db, const QString &company, const Kengen &k)
{
    return Schema::Row(QStringLiteral("権限一覧"))
        .set(QStringLiteral("会社コード"), company)
        .set(QStringLiteral("権限コード"), k.code)
        .set(QStringLiteral("権限名称"), k.name)
        .set(QStringLiteral("個人データ更新"), k.koushin)
        .set(QStringLiteral("個人データ参照"), k.sansho)
        .set(QStringLiteral("各種マスタ更新"), k.master)
        .set(QStringLiteral("更新可否"), true)
        .insert(db);
}

bool updateKengen(CADO &db, const QString &company, const QString &storedCode, const Kengen &k)
{
    // Only a row whose 更新可否 is not False is counted. 0 therefore means that the right is fixed or
    // that storedCode is no longer there.
    const int open = count(db, QStringLiteral("select count(*) from 権限一覧 where 会社コード = ? and 権限コード = ? and 更新可否 <> ?"),
                           {company, storedCode, false});
    // Only a real 0 brings the warning; after a failed count (-1) the function just returns false.
    if (open <= 0) {
        if (open == 0)
            MsgBox::warn(QStringLiteral("更新不可の権限です。"), QStringLiteral("更新不可"));
        return false;
    }
    // The update repeats the 更新可否 condition, so a right that became fixed after the count is not
    // overwritten. The early returns below leave before commit().
    Transaction tx(db);
    if (!tx.isOpen()
        || !db.executeOne(QStringLiteral("update 権限一覧 set 権限名称 = ?, 個人データ更新 = ?, 個人データ参照 = ?, 各種マスタ更新 = ?"
                                             " where 会社コード = ? and 権限コード = ? and 更新可否 <> ?"),
                              {k.name, k.koushin, k.sansho, k.master, company, storedCode, false}))
        return false;
    // The right, its employees and its posts move together, so nobody is left on a code that
    // grants nothing.
    if (k.code != storedCode && !Schema::renameCode(db, Schema::Code::Rights, storedCode, k.code, {company}))
        return false;
    return tx.commit();
}

// GsubGetKengen() must run first, because the representative's full rights are then set over what
// it read. The test for an empty GstrDaihyosha matters: without it, an empty user number would
// equal an empty representative and get full rights.
void reloadSessionRights()
{
    if (!GobjCADO)
        return;
    GsubGetKengen();
    if (!GstrDaihyosha.isEmpty() && GstrDaihyosha == GstrShainBng) {
        GintKojinKoushin = 4;
        GintKojinSansho = 4;
        GblnMasterKoushin = true;
    }
}

// The callbacks hold k by reference, so they must not be kept beyond this call.
bool deleteKengen(const Kengen &k)
{
    Deletion d;
    d.right = GblnMasterKoushin;
    d.screen = kKengenScreen;
    d.key = k.code;
    d.refusedBefore = [&k] {
        if (k.fixed)
            MsgBox::warn(QStringLiteral("更新不可の権限です。"), kRefused);
        return k.fixed;
    };
    d.question = QStringLiteral("権限「") + k.code + QStringLiteral("  ") + k.name
                 + QStringLiteral("」のデータを削除します。よろしいですか？");
    // Posts are counted first, and employees only when no post uses the code: with two posts the
    // second query is not run. A failed first count (-1) also skips it and goes to refusedInUse as
    // it is.
    d.refusedAfter = [&k] {
        CADO &db = *GobjCADO;
        int used = count(db, QStringLiteral("select count(*) from 役職一覧 where 会社コード = ? and 対応権限コード = ?"),
                         {GstrKaishaCd, k.code});
        if (used == 0)
            used = count(db, QStringLiteral("select count(*) from 社員一覧 where 会社コード = ? and 権限コード = ?"),
                         {GstrKaishaCd, k.code});
        return refusedInUse(used, QStringLiteral("選択された権限コードは使用されているため削除できません。"));
    };
    d.remove = [&k] { return deleteRow(QStringLiteral("権限一覧"), QStringLiteral("権限コード"), k.code); };
    return deleteGuarded(d);
}

int yakushoku(CADO &db, const QString &company, QList<Yakushoku> &out)
{
    out.clear();
    ResultTable t;
    // The columns are named here, so cells 0 to 3 follow this select list and not the table's
    // layout, as they do in kengen().
    const int n = db.GfnclngGetData(
        QStringLiteral("select 役職一覧.役職コード, 役職一覧.役職名称, 役職一覧.対応権限コード, 権限一覧.権限名称 from 役職一覧"
                       " inner join 権限一覧 on 役職一覧.会社コード = 権限一覧.会社コード and 役職一覧.対応権限コード = 権限一覧.権限コード"
                       " where 役職一覧.会社コード = ? order by 役職一覧.役職コード"),
        {company}, t);
    for (int r = 0; r < n; ++r)
        out.append({t.text(0, r), t.text(1, r), t.text(2, r), t.text(3, r)});
    return n;
}

// An unknown post and a failed query both give an empty string, so a caller cannot tell them
// apart.
QString kengenOfYakushoku(CADO &db, const QString &company, const QString &post)
{
    ResultTable t;
    return db.GfnclngGetData(QStringLiteral("select 対応権限コード from 役職一覧 where 会社コード = ? and 役職コード = ?"),
                             {company, post}, t) > 0
               ? t.text(0, 0)
               : QString();
}

// Tests code, name and right in that order. For the right it only asks that a code was given; it
// does not look it up in 権限一覧.
Failure checkYakushoku(const Yakushoku &y)
{
    if (y.code.isEmpty())
        return {QStringLiteral("役職コードが未入力です。"), QStringLiteral("役職コード未入力"), QStringLiteral("txtYakushokuCd")};
    if (const Failure f = nameCheck(QStringLiteral("役職"), y.name, QStringLiteral("txtYakushokuName")); f.failed())
        return f;
    if (y.kengen.isEmpty())
        return {QStringLiteral("権限が未入力です。"), QStringLiteral("権限未入力"), QStringLiteral("cmbKengen")};
    return {};
}

bool insertYakushoku(CADO &db, const QString &company, const Yakushoku &y)
{
    return Schema::Row(QStringLiteral("役職一覧"))
        .set(QStringLiteral("会社コード"), company)
        .set(QStringLiteral("役職コード"), y.code)
        .set(QStringLiteral("役職名称"), y.name)
        .set(QStringLiteral("対応権限コード"), y.kengen)
        .insert(db);
}

// The row is written while it still carries storedCode and renamed afterwards. With the rename
// first, the where clause would no longer find it.
bool updateYakushoku(CADO &db, const QString &company, const QString &storedCode, const Yakushoku &y)
{
    Transaction tx(db);
    if (!tx.isOpen()
        || !db.executeOne(QStringLiteral("update 役職一覧 set 役職名称 = ?, 対応権限コード = ? where 会社コード = ? and 役職コード = ?"),
                              {y.name, y.kengen, company, storedCode}))
        return false;
    if (y.code != storedCode && !Schema::renameCode(db, Schema::Code::Post, storedCode, y.code, {company}))
        return false;
    return tx.commit();
}

// A post has no counterpart to the fixed flag, so refusedBefore stays unset. Only 社員一覧 is searched
// for users of the code.
bool deleteYakushoku(const Yakushoku &y)
{
    Deletion d;
    d.right = GblnMasterKoushin;
    d.screen = kYakushokuScreen;
    d.key = y.code;
    d.question = QStringLiteral("「") + y.code + QStringLiteral("  ") + y.name
                 + QStringLiteral("」のデータを削除します。よろしいですか？");
    d.refusedAfter = [&y] {
        return refusedInUse(count(*GobjCADO, QStringLiteral("select count(*) from 社員一覧 where 会社コード = ? and 役職コード = ?"),
                                  {GstrKaishaCd, y.code}),
                            QStringLiteral("選択された役職コードは使用されているため削除できません。"));
    };
    d.remove = [&y] { return deleteRow(QStringLiteral("役職一覧"), QStringLiteral("役職コード"), y.code); };
    return deleteGuarded(d);
}

} // namespace KengenData
