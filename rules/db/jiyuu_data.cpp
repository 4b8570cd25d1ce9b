/*
 * Lists, checks, saves and deletes the company's reasons and their details. An editor calls a
 * check first, which gives back the first failed test with its field, and then the matching insert
 * or update, which does not repeat the code rules. The two deletions fill a Deletion with
 * callbacks and let deleteGuarded drive them. A changed code is carried on by Schema::renameCode
 * inside the same transaction as the names. reasonsChanged then reloads the in-memory reason table
 * and returns a function that brings a month's days up to date.
 */
#include "rules/db/jiyuu_data.h"
#include "core/deletion.h"
#include "core/cado.h"
#include "core/haita.h"
#include "core/input.h"
#include "core/msgbox.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/transaction.h"
#include "rules/db/kinmu_loaders.h"
#include "rules/kinmu_tables.h"

namespace JiyuuData {

namespace {

const QString kReasonScreen = QStringLiteral("事由情報");
const QString kDetailScreen = QStringLiteral("事由詳細情報");

// Accepts the ASCII digits 0 to 9 alone, so full-width digits fail. An empty text passes, which is
// why the callers test the length as well.
bool isDigits(const QString &s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The code rule of a kind; the empty text when the code keeps it.
Failure kindRule(int kind, const QString &code)
{
    // The comparisons below are text comparisons. They agree with numeric order because reasonRule
    // has already made sure of exactly three digits.
    const QString title = QStringLiteral("事由コード不正");
    switch (kind) {
    case HeijitsuKinmu:
        // "001" and "099" pass; "000" and "100" are refused.
        if (code < u"001" || code >= u"100")
            return {QStringLiteral("平日事由コードは「001～099」を入力して下さい。"), title, QStringLiteral("Cd")};
        break;
    case HeijitsuKyuka:
        // "101" and "199" pass. "100" is refused here as well as among the workday reasons, so no
        // kind accepts it.
        if (code <= u"100" || code >= u"200")
            return {QStringLiteral("平日休暇コードは「101～199」を入力して下さい。"), title, QStringLiteral("Cd")};
        break;
    default:
        // "300" passes and "310" does not, which leaves the eight codes 200, 300 and so on up to
        // 900 for this kind.
        if (code.right(2) != u"00")
            return {QStringLiteral("休日事由コードの下２桁は「00」にして下さい。"), title, QStringLiteral("Cd")};
        // "000" and "100" would be stored with the kind of the workday reasons and vanish from
        // the holiday list.
        if (code < u"200")
            return {QStringLiteral("休日事由コードは「200」以上を入力して下さい。"), title, QStringLiteral("Cd")};
        break;
    }
    return {};
}

// The count of rows matching; -1 when the query failed.
int count(CADO &db, const QString &sql, const QVariantList &params)
{
    ResultTable t;
    // A failed query has to stay distinct from a count of zero: duplicate() refuses on -1, whereas
    // 0 would let the save go on.
    if (db.GfnclngGetData(sql, params, t) < 0)
        return -1;
    return t.rowCount() > 0 ? int(t.integer(0, 0)) : 0;
}

// A duplicate test: another row of the company with this text. A failed count refuses too.
Failure duplicate(int n, const QString &what, const QString &field)
{
    if (n < 0)
        return {what + QStringLiteral("の重複を確認できませんでした。"), what + QStringLiteral("重複"), field};
    if (n > 0)
        return {what + QStringLiteral("は既に使用されています。"), what + QStringLiteral("重複"), field};
    return {};
}

// Tests the full name before the short one, and a missing text before an overlong one, so the user
// is led through the fields in order. The limit of 40 is compared with GfnclngLenB, a byte length
// and not a count of characters. The field comes back without its prefix, which named() adds
// later.
Failure texts(const QString &what, const QString &name, const QString &ryaku)
{
    const QString n = what + QStringLiteral("名称"), r = what + QStringLiteral("略称");
    if (name.isEmpty())
        return {n + QStringLiteral("が未入力です。"), n + QStringLiteral("未入力"), QStringLiteral("Name")};
    if (GfnclngLenB(name) > 40)
        return {n + QStringLiteral("が40バイトを超えています。"), n + QStringLiteral("不正"), QStringLiteral("Name")};
    if (ryaku.isEmpty())
        return {r + QStringLiteral("が未入力です。"), r + QStringLiteral("未入力"), QStringLiteral("Ryaku")};
    if (GfnclngLenB(ryaku) > 40)
        return {r + QStringLiteral("が40バイトを超えています。"), r + QStringLiteral("不正"), QStringLiteral("Ryaku")};
    return {};
}

// The stored row may be changed: it exists and was not delivered with the database.
bool changeable(CADO &db, const QString &table, const QString &company, const QString &reason, const QString &detail)
{
    // The table name is joined into the statement because a placeholder can stand for a value but
    // not for a table. The callers pass fixed names; the codes go in as parameters.
    QString sql = QStringLiteral("select count(*) from ") + table
                  + QStringLiteral(" where 会社コード = ? and 事由コード = ? and 更新可否 <> ?");
    QVariantList params{company, reason, false};
    // An empty detail asks about the reason's own row. With a detail given, its condition comes
    // last in the text, so its parameter is appended last too.
    if (!detail.isEmpty()) {
        sql += QStringLiteral(" and 事由詳細コード = ?");
        params << detail;
    }
    const int n = count(db, sql, params);
    // The warning belongs to a count of zero. When the count failed (-1), the result is false as
    // well, but this message would be the wrong explanation and is not shown.
    if (n == 0)
        MsgBox::warn(detail.isEmpty() ? QStringLiteral("更新不可の事由です。") : QStringLiteral("更新不可の事由詳細です。"),
                     QStringLiteral("更新不可"));
    return n > 0;
}

// A delivered row is refused before the right is asked.
bool delivered(bool koushin, const QString &message)
{
    if (!koushin)
        MsgBox::warn(message, deletionRefusedTitle());
    return !koushin;
}

// The question of a reason's or a detail's deletion; declined, the loaded reasons are read anew.
std::function<bool()> confirmation(const QString &question, MonthChange *month)
{
    // The question and the pointer are captured by value, since the function runs later, from
    // within deleteGuarded. The object month points at must still exist then; it may be null.
    return [question, month] {
        if (MsgBox::askYesNo(question, QStringLiteral("削除確認")))
            return true;
        // Declining reloads the reasons too, so the caller receives a month change even though
        // nothing was deleted.
        const MonthChange change = reasonsChanged();
        if (month)
            *month = change;
        return false;
    };
}

// Gives the rows of the slots of one month copy the renamed codes and the current names.
void refreshDays(KinmuDays &days, const QString &fromReason, const QString &toReason, const QString &detailReason,
                 const QString &fromDetail, const QString &toDetail)
{
    // The reason is renamed before the detail is compared, so detailReason has to be the code the
    // slot holds after that step. If "101" becomes "102" in the same call, a detailReason of "101"
    // would no longer match. An empty fromReason or fromDetail switches its rename off, and slots
    // without a reason are skipped.
    for (GtypKinmuDay &d : days) {
        for (KinmuJiyu &j : d.事由) {
            if (j.事由コード.isEmpty())
                continue;
            if (!fromReason.isEmpty() && j.事由コード == fromReason)
                j.事由コード = toReason;
            if (!fromDetail.isEmpty() && j.事由コード == detailReason && j.事由詳細コード == fromDetail)
                j.事由詳細コード = toDetail;
            // The kind is derived again from the code, so "101" gives "1". This and the name
            // lookups come after the renames because they work on the new codes.
            j.事由区分 = j.事由コード.left(1);
            GsubGetJiyuName(j.事由コード, j.事由名称, j.事由略称);
            if (!j.事由詳細コード.isEmpty())
                GsubGetJiyuName(j.事由コード, j.事由詳細名称, j.事由詳細略称, j.事由詳細コード);
        }
    }
}

} // namespace

// The default branch takes KyujitsuJiyuu together with any value outside the enum.
QString kindText(int kind)
{
    switch (kind) {
    case HeijitsuKinmu: return QStringLiteral("平日勤務");
    case HeijitsuKyuka: return QStringLiteral("平日休暇");
    default: return QStringLiteral("休日事由");
    }
}

// The first two kinds match one stored 事由区分. The holiday kind takes "2" and above, because
// insertReason stores the first digit of the code there: 200 is filed under "2" and 900 under "9",
// yet both belong in this list.
int reasons(CADO &db, const QString &company, int kind, QList<Reason> &out)
{
    out.clear();
    const QString k = QString::number(kind);
    ResultTable t;
    const int n = db.GfnclngGetData(
        QStringLiteral("select 事由区分, 事由コード, 事由名称, 事由略称, 更新可否 from 事由一覧 where 会社コード = ? and 事由区分 ")
            + (kind < KyujitsuJiyuu ? QStringLiteral("= ?") : QStringLiteral(">= ?")) + QStringLiteral(" order by 事由コード"),
        {company, k}, t);
    // With n at -1 the loop does not run, so out stays empty and the caller tells a failure from
    // an empty list by the return value.
    for (int r = 0; r < n; ++r)
        out.append({t.text(0, r), t.text(1, r), t.text(2, r), t.text(3, r), t.integer(4, r) != 0});
    return n;
}

// The order of the selected columns is the order of Detail's members, which the append below fills
// by position. A column added or moved in the query must be moved in both places.
int details(CADO &db, const QString &company, const QString &reason, QList<Detail> &out)
{
    out.clear();
    ResultTable t;
    const int n = db.GfnclngGetData(
        QStringLiteral("select 事由区分, 事由コード, 事由詳細コード, 事由詳細名称, 事由詳細略称, 休日区分, 更新可否"
                       " from 事由詳細一覧 where 会社コード = ? and 事由コード = ? order by 事由詳細コード"),
        {company, reason}, t);
    for (int r = 0; r < n; ++r)
        out.append({t.text(0, r), t.text(1, r), t.text(2, r), t.text(3, r), t.text(4, r), int(t.integer(5, r)),
                    t.integer(6, r) != 0});
    return n;
}

namespace {

// The tests run from cheap to costly: the form of the code, the texts, the range of the kind, and
// then two queries. The first failure ends the check, so the user sees one message at a time.
Failure reasonRule(CADO &db, const QString &company, int kind, const Reason &r, const QString &storedCode)
{
    if (r.code.isEmpty())
        return {QStringLiteral("事由コードが未入力です。"), QStringLiteral("事由コード未入力"), QStringLiteral("Cd")};
    // This has to precede kindRule, whose text comparisons would misjudge a shorter code: "1"
    // would sort after "001" and before "100" and so pass as a workday reason.
    if (r.code.size() != 3 || !isDigits(r.code))
        return {QStringLiteral("事由コードは３桁を入力して下さい。"), QStringLiteral("事由コード不正"), QStringLiteral("Cd")};
    if (const Failure f = texts(QStringLiteral("事由"), r.name, r.ryaku); f.failed())
        return f;
    if (const Failure f = kindRule(kind, r.code); f.failed())
        return f;
    // Both the typed and the stored code are left out of the search, so a reason is not reported
    // as a duplicate of itself. When 101 is being changed to 105, neither of those rows counts.
    // The three leading parameters follow this order, and the compared text comes last.
    const QString others = QStringLiteral(" from 事由一覧 where 会社コード = ? and 事由コード <> ? and 事由コード <> ? and ");
    if (const Failure f = duplicate(count(db, QStringLiteral("select count(*)") + others + QStringLiteral("事由名称 = ?"),
                                          {company, r.code, storedCode, r.name}),
                                    QStringLiteral("事由名称"), QStringLiteral("Name"));
        f.failed())
        return f;
    return duplicate(count(db, QStringLiteral("select count(*)") + others + QStringLiteral("事由略称 = ?"),
                           {company, r.code, storedCode, r.ryaku}),
                     QStringLiteral("事由略称"), QStringLiteral("Ryaku"));
}

// Unlike reasonRule, this tests the texts before the form of the code, so with both wrong the
// message about the name appears first.
Failure detailRule(CADO &db, const QString &company, const Detail &d, const QString &storedCode)
{
    if (d.code.isEmpty())
        return {QStringLiteral("事由詳細コードが未入力です。"), QStringLiteral("事由詳細コード未入力"), QStringLiteral("Cd")};
    if (const Failure f = texts(QStringLiteral("事由詳細"), d.name, d.ryaku); f.failed())
        return f;
    const QString title = QStringLiteral("事由詳細コード不正");
    if (d.code.size() != 3 || !isDigits(d.code))
        return {QStringLiteral("事由詳細コードは３桁を入力して下さい。"), title, QStringLiteral("Cd")};
    // Keeps a detail in the number range of its reason: under reason 101 the code 150 passes and
    // 201 is refused.
    if (d.code.left(1) != d.reason.left(1))
        return {QStringLiteral("事由詳細コードの１桁目は事由コードと同じにして下さい。"), title, QStringLiteral("Cd")};
    // The search spans the details of the whole company, not those of one reason, so a name used
    // under another reason is refused too.
    const QString others =
        QStringLiteral(" from 事由詳細一覧 where 会社コード = ? and 事由詳細コード <> ? and 事由詳細コード <> ? and ");
    if (const Failure f = duplicate(count(db, QStringLiteral("select count(*)") + others + QStringLiteral("事由詳細名称 = ?"),
                                          {company, d.code, storedCode, d.name}),
                                    QStringLiteral("事由詳細名称"), QStringLiteral("Name"));
        f.failed())
        return f;
    return duplicate(count(db, QStringLiteral("select count(*)") + others + QStringLiteral("事由詳細略称 = ?"),
                           {company, d.code, storedCode, d.ryaku}),
                     QStringLiteral("事由詳細略称"), QStringLiteral("Ryaku"));
}

// The rules name the field by its part ("Cd", "Name", "Ryaku"); the editors' fields add their prefix.
Failure named(Failure f, const QString &prefix)
{
    // A passed check keeps its field as it is, so the prefix never turns up in a result without a
    // failure.
    if (f.failed())
        f.field = prefix + f.field;
    return f;
}

} // namespace

// The prefix turns "Cd" into "txtJiyuuCd", the field the reason editor gives the focus.
Failure checkReason(CADO &db, const QString &company, int kind, const Reason &r, const QString &storedCode)
{
    return named(reasonRule(db, company, kind, r, storedCode), QStringLiteral("txtJiyuu"));
}

// d.reason must be filled in beforehand, because the code's first digit is compared with it.
Failure checkDetail(CADO &db, const QString &company, const Detail &d, const QString &storedCode)
{
    return named(detailRule(db, company, d, storedCode), QStringLiteral("txtJiyuuShosai"));
}

// The kind comes from the code and not from r.kubun, so code 205 would be stored under "2". 更新可否
// is set to true, which is what later lets changeable() and delivered() accept the row.
bool insertReason(CADO &db, const QString &company, const Reason &r)
{
    return Schema::Row(QStringLiteral("事由一覧"))
        .set(QStringLiteral("会社コード"), company)
        .set(QStringLiteral("事由区分"), r.code.left(1))
        .set(QStringLiteral("事由コード"), r.code)
        .set(QStringLiteral("事由名称"), r.name)
        .set(QStringLiteral("事由略称"), r.ryaku)
        .set(QStringLiteral("更新可否"), true)
        .insert(db);
}

// Names first, then the code: the update finds the row under storedCode, which no longer names it
// once renameCode has run. r.kubun is not written.
bool updateReason(CADO &db, const QString &company, const QString &storedCode, const Reason &r)
{
    // Asked before the transaction opens, so the warning box does not wait on the user while a
    // transaction is held.
    if (!changeable(db, QStringLiteral("事由一覧"), company, storedCode, {}))
        return false;
    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    // Delivered rows stay as they came.
    if (!db.executeOne(QStringLiteral("update 事由一覧 set 事由名称 = ?, 事由略称 = ? where 会社コード = ? and 事由コード = ?"
                                          " and 更新可否 <> ?"),
                           {r.name, r.ryaku, company, storedCode, false}))
        return false;
    // With the code unchanged, no other table needs touching. Otherwise the statement after the
    // rename must look for r.code, since the details carry the new code by then. The kinds have to
    // agree because GsubGetJiyu joins reasons and details on 事由区分 as well as on the code.
    if (r.code != storedCode) {
        if (!Schema::renameCode(db, Schema::Code::Reason, storedCode, r.code, {company}))
            return false;
        // The details keep joining their reason, whose kind a code change leaves as it was.
        if (!db.GfncblnExecute(QStringLiteral("update 事由詳細一覧 set 事由区分 = (select 事由区分 from 事由一覧 where"
                                              " 事由一覧.会社コード = 事由詳細一覧.会社コード and 事由一覧.事由コード = 事由詳細一覧.事由コード)"
                                              " where 会社コード = ? and 事由コード = ?"),
                               {company, r.code}, false))
            return false;
    }
    return tx.commit();
}

// Takes d.kubun when the caller supplies it and otherwise the first digit of the reason. The value
// must equal the reason row's 事由区分, or the join in GsubGetJiyu leaves the detail out.
bool insertDetail(CADO &db, const QString &company, const Detail &d)
{
    return Schema::Row(QStringLiteral("事由詳細一覧"))
        .set(QStringLiteral("会社コード"), company)
        .set(QStringLiteral("事由区分"), d.kubun.isEmpty() ? d.reason.left(1) : d.kubun)
        .set(QStringLiteral("事由コード"), d.reason)
        .set(QStringLiteral("事由詳細コード"), d.code)
        .set(QStringLiteral("事由詳細名称"), d.name)
        .set(QStringLiteral("事由詳細略称"), d.ryaku)
        .set(QStringLiteral("休日区分"), d.hlyKbn)
        .set(QStringLiteral("更新可否"), true)
        .insert(db);
}

// d.reason names the reason the detail is already stored under; a detail cannot be moved to
// another reason here. As in updateReason, the row is written under its stored code before that
// code changes.
bool updateDetail(CADO &db, const QString &company, const QString &storedCode, const Detail &d)
{
    if (!changeable(db, QStringLiteral("事由詳細一覧"), company, d.reason, storedCode))
        return false;
    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    if (!db.executeOne(QStringLiteral("update 事由詳細一覧 set 事由詳細名称 = ?, 事由詳細略称 = ?, 休日区分 = ?"
                                          " where 会社コード = ? and 事由コード = ? and 事由詳細コード = ? and 更新可否 <> ?"),
                           {d.name, d.ryaku, d.hlyKbn, company, d.reason, storedCode, false}))
        return false;
    // The rename is tied to the reason in d.reason, since a detail code identifies a detail only
    // together with its reason. Without that pair, days holding the same detail code under another
    // reason would be changed too.
    if (d.code != storedCode
        && !Schema::renameCode(db, Schema::Code::ReasonDetail, storedCode, d.code,
                               {company, {}, {}, true, {{Schema::Code::Reason, d.reason}}}))
        return false;
    return tx.commit();
}

// Counts days, not slots: a day naming the reason in both slots adds one.
int reasonUse(CADO &db, const QString &company, const QString &reason)
{
    return count(db, QStringLiteral("select count(*) from 勤務表日別 where 会社コード = ? and (事由コード1 = ? or 事由コード2 = ?)"),
                 {company, reason, reason});
}

// Reason and detail must meet in the same slot. A day with the reason in slot 1 and the detail
// code in slot 2 does not count, which is why both parameters are passed twice.
int detailUse(CADO &db, const QString &company, const QString &reason, const QString &detail)
{
    return count(db,
                 QStringLiteral("select count(*) from 勤務表日別 where 会社コード = ? and ((事由コード1 = ? and 事由詳細コード1 = ?)"
                                " or (事由コード2 = ? and 事由詳細コード2 = ?))"),
                 {company, reason, detail, reason, detail});
}

// The refusal of a delivered row comes first and leaves month untouched. After that deleteGuarded
// decides when the callbacks run.
bool deleteReason(const Reason &r, MonthChange *month)
{
    if (delivered(r.koushin, QStringLiteral("更新不可の事由です。")))
        return false;
    Deletion d;
    d.right = GblnMasterKoushin;
    d.screen = kReasonScreen;
    d.key = r.code;
    d.confirm = confirmation(QStringLiteral("事由「") + r.code + QStringLiteral("：") + r.name
                                 + QStringLiteral("」を削除します。よろしいですか？"),
                             month);
    // r is captured by reference here and in remove. That holds because deleteGuarded uses the
    // callbacks before this function returns; a Deletion kept longer would refer to a record that
    // may be gone.
    d.refusedAfter = [&r] {
        return refusedInUse(reasonUse(*GobjCADO, GstrKaishaCd, r.code),
                            QStringLiteral("選択された事由は使用されているため削除できません。です。"));
    };
    // The chain stops at the first step that fails, so commit is reached only after both deletes
    // succeeded. The details go with their reason, as they could not be joined to anything without
    // it.
    d.remove = [&r] {
        CADO &db = *GobjCADO;
        Transaction tx(db);
        return tx.isOpen()
               && db.GfncblnExecute(QStringLiteral("delete from 事由一覧 where 会社コード = ? and 事由コード = ?"),
                                    {GstrKaishaCd, r.code}, false)
               && db.GfncblnExecute(QStringLiteral("delete from 事由詳細一覧 where 会社コード = ? and 事由コード = ?"),
                                    {GstrKaishaCd, r.code}, false)
               && tx.commit();
    };
    // A false result covers a declined question too, and in that case confirmation() has already
    // filled month.
    if (!deleteGuarded(d))
        return false;
    // The reload happens whether or not the caller wants the change, because the loaded table
    // would otherwise still offer the deleted reason.
    const MonthChange change = reasonsChanged();
    if (month)
        *month = change;
    return true;
}

bool deleteDetail(const QString &reason, const Detail &d, MonthChange *month)
{
    if (delivered(d.koushin, QStringLiteral("更新不可の事由詳細です。")))
        return false;
    Deletion del;
    del.right = GblnMasterKoushin;
    del.screen = kDetailScreen;
    // The key joins both codes, since the detail code alone does not name one row: reason 101 with
    // detail 150 gives "101150".
    del.key = reason + d.code;
    del.confirm = confirmation(QStringLiteral("事由詳細「") + d.code + QStringLiteral("：") + d.name
                                   + QStringLiteral("」を削除します。よろしいですか？"),
                               month);
    del.refusedAfter = [&reason, &d] {
        return refusedInUse(detailUse(*GobjCADO, GstrKaishaCd, reason, d.code),
                            QStringLiteral("選択された事由詳細は使用されているため削除できません。"));
    };
    // One delete is enough here, as the reason itself and its other details stay.
    del.remove = [&reason, &d] {
        CADO &db = *GobjCADO;
        Transaction tx(db);
        return tx.isOpen()
               && db.GfncblnExecute(
                   QStringLiteral("delete from 事由詳細一覧 where 会社コード = ? and 事由コード = ? and 事由詳細コード = ?"),
                   {GstrKaishaCd, reason, d.code}, false)
               && tx.commit();
    };
    if (!deleteGuarded(del))
        return false;
    const MonthChange change = reasonsChanged();
    if (month)
        *month = change;
    return true;
}

// Called without arguments it renames nothing and just refreshes kinds and names. The reload is
// done at once, while the returned function can be applied later to a month; it holds copies of
// the codes, so the arguments need not outlive the call.
MonthChange reasonsChanged(const QString &fromReason, const QString &toReason, const QString &detailReason,
                           const QString &fromDetail, const QString &toDetail)
{
    GsubGetJiyu();
    return [=](KinmuDocument &doc) {
        // The days and their stored copy get the same treatment, so a rename does not appear as a
        // difference between the two.
        refreshDays(doc.days, fromReason, toReason, detailReason, fromDetail, toDetail);
        refreshDays(doc.stored, fromReason, toReason, detailReason, fromDetail, toDetail);
    };
}

} // namespace JiyuuData
