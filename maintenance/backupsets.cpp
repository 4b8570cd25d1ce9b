/*
 * Copies month rows into bkup tables and brings them back or deletes them later. A set is held
 * together by three values, the stamp text, the session's company and the session's user, which
 * backup writes into the index row and into each copied row. sets reads the index rows into Set
 * values, and restore and remove take such a Set and find its copies by the same three values. The
 * writing functions work in one transaction each and return before the commit on a failure. The
 * table list and the column lists are shared, so that both directions move the same data.
 */
#include "maintenance/backupsets.h"
#include "core/cado.h"
#include "core/period.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "core/transaction.h"
#include "core/yukyu.h"

namespace BackupSets
{

// The position of the first entry matters: callers take mid(0, 1) when only the schedules are
// concerned.
QStringList sourceTables()
{
    return {QStringLiteral("スケジュール一覧"), QStringLiteral("勤務表日別"), QStringLiteral("勤務表週別"),
            QStringLiteral("勤務表月度別"),     QStringLiteral("作業表日別"), QStringLiteral("作業表週別"),
            QStringLiteral("作業表月度別")};
}

QString targetText(bool timesheets, bool schedules)
{
    // This text is more than a label. It is stored with the set, and Set::schedulesOnly compares
    // it when the set is read back. With another word for the schedules, older schedule sets would
    // count as full ones, and their restore would clear the timesheet tables too.
    QString t;
    if (timesheets)
        t = QStringLiteral("勤務・作業");
    if (schedules) {
        if (!t.isEmpty())
            t += QStringLiteral("・");
        t += QStringLiteral("スケジュール");
    }
    return t;
}

// Year first and fixed widths make the order of the texts the order of time, which the sorting in
// sets relies on. The resolution is one second, so two sets of one user need different seconds to
// be told apart.
QString stamp(const QDateTime &at) { return at.toString(QStringLiteral("yyyy/MM/dd  HH:mm:ss")); }

// A key is four characters of year and two of month, the month padded with a blank: "2010 4" gives
// "2010年 4月度".
static QString monthText(const QString &key) { return key.left(4) + QStringLiteral("年") + key.mid(4) + QStringLiteral("月度"); }

QString backupQuestion(const QString &from, const QString &to, const QString &target)
{
    return monthText(from) + QStringLiteral(" ～ ") + monthText(to) + QStringLiteral("の") + target
           + QStringLiteral("データをバックアップします。\rよろしいですか？");
}

QString restoreQuestion(int number, const QString &stamp)
{
    return QStringLiteral("「No. = %1：バックアップ日時 = ").arg(number) + stamp
           + QStringLiteral("」のデータをリストアします。\rよろしいですか？");
}

QString removeQuestion(int number, const QString &stamp)
{
    return QStringLiteral("「No. = %1：バックアップ日時 = ").arg(number) + stamp
           + QStringLiteral("」のデータを削除します。\rよろしいですか？");
}

QString Set::months() const
{
    // Only the first month is tested; without it the set counts as one over all months.
    return from.isEmpty() ? QStringLiteral("全月度") : monthText(from) + QStringLiteral(" ～ ") + monthText(to);
}

namespace {

// The source columns of a table as its declaration lists them.
QString columnList(const QString &table)
{
    // The table must be declared in the schema, as the result of find is used directly. Naming the
    // columns on both sides of a copy makes it independent of their physical order, and keeps the
    // three extra columns of the bkup tables out of a restore.
    QStringList names;
    for (const Schema::Column &c : Schema::find(table)->columns)
        names << c.name;
    return names.join(QStringLiteral(", "));
}

// The condition on a copy that picks the rows of one set.
const QString kOfSet = QStringLiteral(" where バックアップ日時 = ? and バックアップ会社コード = ? and バックアップ社員番号 = ?");

// The order must match the three placeholders of kOfSet.
QVariantList setParams(const QString &stamp) { return {stamp, GstrKaishaCd, GstrShainBng}; }

Outcome outcome(Outcome::Kind kind, const QString &message, const QString &title) { return {kind, message, title, {}}; }

} // namespace

Outcome backup(CADO &db, const DataSelection &s, const UnitTexts &texts, const QString &at)
{
    const Outcome failed = outcome(Outcome::Failed, QStringLiteral("バックアップに失敗しました。バックアップは無効になります。"),
                                   QStringLiteral("バックアップ失敗"));
    bool ok = false;
    const QList<DataSelectionRules::Member> list = DataSelectionRules::members(db, s, &ok);
    if (!ok)
        return failed; // nothing written, and said so even when the database's own report was silent
    // One member outside the user's update scope refuses the whole selection; nothing is copied in
    // part.
    if (DataSelectionRules::outOfScope(list))
        return outcome(Outcome::Refused, QStringLiteral("権限が無いためバックアップできません。"), QStringLiteral("バックアップ不可"));
    Transaction tx(db);
    if (!tx.isOpen())
        return failed;
    // The unit and employee texts are stored as they were shown at the time of the backup, so the
    // list does not change when a unit is renamed later.
    const bool written = Schema::Row(QStringLiteral("バックアップ一覧"))
                             .set(QStringLiteral("会社コード"), GstrKaishaCd)
                             .set(QStringLiteral("社員番号"), GstrShainBng)
                             .set(QStringLiteral("バックアップ日時"), at)
                             .set(QStringLiteral("バックアップ事業所"), texts.jigyosho)
                             .set(QStringLiteral("バックアップ部門"), texts.bumon)
                             .set(QStringLiteral("バックアップ部課"), texts.buka)
                             .set(QStringLiteral("バックアップ社員番号"), texts.name)
                             .set(QStringLiteral("バックアップ対象"), targetText(s.timesheets, s.schedules))
                             .set(QStringLiteral("バックアップ月度自"), s.from)
                             .set(QStringLiteral("バックアップ月度至"), s.to)
                             .insert(db);
    if (!written)
        return failed;
    const QStringList all = sourceTables();
    // Only s.timesheets decides which tables are copied: all seven, or the schedules alone.
    // s.schedules merely shapes the target text above.
    for (const QString &t : s.timesheets ? all : all.mid(0, 1)) {
        // The copy carries the set's columns itself: no later statement has to find its rows.
        const QString cols = columnList(t);
        // The casts give the bare parameters of the select list a type, which a server database
        // may not be able to infer. "where 1 = 1" is there so that appendCondition can add its
        // terms, which start with "and".
        QString sql = QStringLiteral("insert into bkup") + t + QStringLiteral(" (") + cols
                      + QStringLiteral(", バックアップ日時, バックアップ会社コード, バックアップ社員番号) select ") + cols
                      + QStringLiteral(", cast(? as text), cast(? as text), cast(? as text) from ") + t + QStringLiteral(" where 1 = 1");
        // The three set values come first because their placeholders stand in the select list,
        // ahead of those of the condition.
        QVariantList params{at, GstrKaishaCd, GstrShainBng};
        // The order of the two calls matters: without its condition the statement would copy the
        // whole table, so it runs only after appendCondition has succeeded.
        if (!DataSelectionRules::appendCondition(sql, params, s) || !db.GfncblnExecute(sql, params, false))
            return failed;
    }
    if (!tx.commit())
        return failed;
    return outcome(Outcome::Done, {}, {});
}

QList<Set> sets(CADO &db, bool *ok)
{
    *ok = false;
    ResultTable t;
    const int n = db.GfnclngGetData(QStringLiteral("select * from バックアップ一覧 where 会社コード = ? and 社員番号 = ?"
                                                   " order by バックアップ日時 desc"),
                                    {GstrKaishaCd, GstrShainBng}, t);
    // A negative count is a failed query; zero rows give an empty list with ok true.
    if (n < 0)
        return {};
    *ok = true;
    QList<Set> out;
    // The fields are filled by position from "select *", so the column order of バックアップ一覧 and the
    // field order of Set must stay in step.
    for (int r = 0; r < n; ++r)
        out.push_back({t.text(2, r), t.text(3, r), t.text(4, r), t.text(5, r), t.text(6, r), t.text(7, r), t.text(8, r),
                       t.text(9, r)});
    return out;
}

namespace {

// The tables a set's restore replaces.
QStringList restoredTables(const Set &set)
{
    const QStringList all = sourceTables();
    return set.schedulesOnly() ? all.mid(0, 1) : all;
}

// The pairs of a restore, in a temporary table of the connection that goes when the restore ends.
struct PairTable
{
    // The destructor drops the table on every way out of restore, but only when create has
    // succeeded.
    explicit PairTable(CADO &db) : db(db) {}
    ~PairTable()
    {
        if (made)
            db.GfncblnExecute(QStringLiteral("drop table ") + name, true);
    }
    bool create()
    {
        // A leftover of the same name has to go first, because the statement below loses its "if
        // not exists" and would fail on it.
        db.GfncblnExecute(QStringLiteral("drop table if exists ") + name, true);
        const Schema::Table t{name, Schema::columns("社員番号 T, 年月度 T"), {QStringLiteral("社員番号"), QStringLiteral("年月度")}};
        QString ddl = Schema::ddl(t, !db.isEmbedded()).first();
        // The replacement depends on the exact wording that Schema::ddl produces. If that changed,
        // nothing would be replaced and the table would no longer be temporary.
        ddl.replace(QStringLiteral("create table if not exists"), QStringLiteral("create temporary table"));
        made = db.GfncblnExecute(ddl, false);
        return made;
    }
    CADO &db;
    const QString name = QStringLiteral("リストア対象");
    bool made = false;
};

} // namespace

// Runs in a fixed order: gather the pairs, check the rights, check who is logged in, replace the
// rows, recount the leave. The live tables are untouched until the transaction opens. A pair found
// in any one copy clears that employee's month in each restored table, even where that table's
// copy has no row for it. A month for which the set holds no rows at all keeps its live rows: if
// an employee had nothing in May at backup time, what he entered for May since then stays.
Outcome restore(CADO &db, const Set &set)
{
    const Outcome failed = outcome(Outcome::Failed, QStringLiteral("リストアに失敗しました。リストアは無効になります。"),
                                   QStringLiteral("リストア失敗"));
    const QString refusedTitle = QStringLiteral("リストア不可");
    if (set.from.isEmpty())
        return outcome(Outcome::Refused, QStringLiteral("全月度のバックアップはリストアできません。"), refusedTitle);

    // The set's pairs are gathered once into a table of the connection's own, which every check
    // and every table's deletion then reads. Each copy gives its own pairs from its index, in
    // order; a union over the copies sorted every row of them, and grew faster than the rows.
    PairTable pairs(db);
    if (!pairs.create())
        return failed; // nothing restored, and said so even when the database's own report was silent
    // distinct removes the repeats within one copy, such as the many days of a month; "on conflict
    // do nothing" drops the pairs that an earlier copy has already given.
    for (const QString &table : restoredTables(set))
        if (!db.GfncblnExecute(QStringLiteral("insert into ") + pairs.name + QStringLiteral(" select distinct 社員番号, 年月度 from bkup")
                                   + table + kOfSet + QStringLiteral(" on conflict do nothing"),
                               setParams(set.stamp), false))
            return failed;
    ResultTable t;
    int n = db.GfnclngGetData(QStringLiteral("select distinct 社員番号 from ") + pairs.name + QStringLiteral(" order by 社員番号"), {}, t);
    if (n < 0)
        return failed;
    QStringList employees;
    for (int r = 0; r < n; ++r)
        employees << t.text(0, r);

    // Scope 4 skips this check. For the others, each employee's unit is looked up at the closing
    // date of the set's last month, not as of today.
    if (GintKojinKoushin < 4 && !employees.isEmpty()) {
        const QString date = GfncvarShimeDateFromYM(set.to, GintShimebi);
        for (const QString &e : employees) {
            // The unit codes start as a full-width blank. An employee without a unit on that date
            // is refused like one out of scope, while the user's own rows pass in either case.
            QString j = QStringLiteral("　"), b = j, k = j;
            const bool found = GfnclngGetShozoku(e, date, j, b, k) > 0;
            if (e != GstrShainBng && (!found || !GfncblnKoushinKengen(j, b, k, e)))
                return outcome(Outcome::Refused, QStringLiteral("権限が無いためリストアできません。"), refusedTitle);
        }
    }

    n = db.GfnclngGetData(QStringLiteral("select distinct 使用社員番号 from 排他制御 where 会社コード = ? and 使用社員番号 <> ?"
                                         " and 使用社員番号 in (select 社員番号 from ")
                              + pairs.name + QStringLiteral(") order by 使用社員番号"),
                          {GstrKaishaCd, GstrShainBng}, t);
    if (n < 0)
        return failed;
    if (n > 0) {
        QStringList numbers;
        for (int r = 0; r < n; ++r)
            numbers << t.text(0, r);
        return outcome(Outcome::Refused,
                       QStringLiteral("社員番号 ") + numbers.join(u',') + QStringLiteral("がログインしているため、リストアできません。"),
                       refusedTitle);
    }

    {
        // The inner block ends the transaction before the leave is recounted on the same
        // connection.
        Transaction tx(db);
        if (!tx.isOpen())
            return failed;
        for (const QString &table : restoredTables(set)) {
            const QString cols = columnList(table);
            // The live rows must be gone before the copies come in, or the two would stand side by
            // side or collide. The insert runs only when the deletion has succeeded. The pairs
            // carry no company, so the deletion names it itself.
            if (!db.GfncblnExecute(QStringLiteral("delete from ") + table
                                       + QStringLiteral(" where 会社コード = ? and (社員番号, 年月度) in (select 社員番号, 年月度 from ")
                                       + pairs.name + u')',
                                   {GstrKaishaCd}, false)
                || !db.GfncblnExecute(QStringLiteral("insert into ") + table + QStringLiteral(" (") + cols + QStringLiteral(") select ")
                                          + cols + QStringLiteral(" from bkup") + table + kOfSet,
                                      setParams(set.stamp), false))
                return failed;
        }
        if (!tx.commit())
            return failed;
    }
    // The recount needs the committed rows, and schedules alone do not lead to one.
    if (!set.schedulesOnly() && !employees.isEmpty())
        GsubRecalcYukyu(db, db, employees, GfncintGetNendo(set.from), GfncintGetNendo(set.to));
    Outcome done = outcome(Outcome::Done, {}, {});
    done.employees = employees;
    return done;
}

// The condition takes company and user from the session, so a user can remove only sets of his
// own.
bool remove(CADO &db, const Set &set)
{
    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    if (!db.GfncblnExecute(QStringLiteral("delete from バックアップ一覧 where 会社コード = ? and 社員番号 = ? and バックアップ日時 = ?"),
                           {GstrKaishaCd, GstrShainBng, set.stamp}, false))
        return false;
    // All seven copies are cleared whatever the set's target; for a schedule set the other six
    // deletions simply match no row.
    for (const QString &t : sourceTables())
        if (!db.GfncblnExecute(QStringLiteral("delete from bkup") + t + kOfSet, setParams(set.stamp), false))
            return false;
    return tx.commit();
}

} // namespace BackupSets
