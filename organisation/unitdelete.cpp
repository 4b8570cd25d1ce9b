/*
 * Decides whether an office, department or section may be deleted, finds other users editing below
 * it, and then either deletes the chosen version or sets its end date. The level steers every
 * step: it selects the screen, the lock key, the table and how many parent codes are needed.
 * Deleting removes rows directly in one transaction, whereas ending a unit goes through the same
 * check and save as its editor. deleteUnit does not look at permissions or locks, so mayDelete and
 * childHolder have to be consulted before it.
 */
#include "organisation/unitdelete.h"
#include "core/cado.h"
#include "core/input.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "core/transaction.h"
#include "organisation/buka.h"
#include "organisation/bumon.h"
#include "organisation/jigyosho.h"

namespace Organisation {

// Each lower permission narrows the reach: 3 covers everything in the user's own office, 2 the own
// department and its sections, 1 just the own section. The codes are compared together with their
// parents, so department 02 of another office does not count as the user's own.
bool mayDelete(Level level, const UnitRow &u)
{
    const bool office = u.jigyoshoCd == GstrJigyoshoCd;
    const bool dept = office && u.bumonCd == GstrBumonCd;
    switch (GintKojinKoushin) {
    case 4: return true;
    case 3: return office;
    case 2: return level != Level::Jigyosho && dept;
    case 1: return level == Level::Buka && dept && u.bukaCd == GstrBukaCd;
    default: return false;
    }
}

QString editorScreen(Level level)
{
    switch (level) {
    case Level::Jigyosho: return QStringLiteral("事業所情報");
    case Level::Bumon: return QStringLiteral("部門情報");
    default: return QStringLiteral("部課情報");
    }
}

// The codes are joined without a separator, outermost first: office 01, department 02 and section
// 03 give 010203. childHolder builds the same keys in SQL, so the two must change together.
QString lockKey(Level level, const UnitRow &u)
{
    switch (level) {
    case Level::Jigyosho: return u.jigyoshoCd;
    case Level::Bumon: return u.jigyoshoCd + u.bumonCd;
    default: return u.jigyoshoCd + u.bumonCd + u.bukaCd;
    }
}

// False means the query failed. True with an empty holder means that nobody else is editing below
// the unit; the user's own locks are left out.
bool childHolder(CADO &db, Level level, const UnitRow &u, QString &holder)
{
    holder.clear();
    if (level == Level::Buka)
        return true;
    // The child editors key their rows by the parent codes followed by their own code, and a new
    // child by its parent codes alone: the keys of the unit's children, and of new ones, exactly.
    const QString office = QStringLiteral(" where 会社コード = ? and 事業所コード = ?")
                           + (level == Level::Bumon ? QStringLiteral(" and 部門コード = ?") : QString());
    QVariantList unitParams{GstrKaishaCd, u.jigyoshoCd};
    if (level == Level::Bumon)
        unitParams << u.bumonCd;
    QString sql = QStringLiteral("select 使用社員番号, 使用社員氏名 from 排他制御 where 会社コード = ? and 使用社員番号 <> ?"
                                 " and ((画面 = ? and (キーコード in (select 事業所コード || 部門コード from 部門一覧")
                  + office + QStringLiteral(") or キーコード in (select 事業所コード || 部門コード || 部課コード from 部課一覧")
                  + office + QStringLiteral(")))");
    // The unit's parameters appear twice because the condition in office is used in both
    // subqueries. The order has to follow the question marks in the text.
    QVariantList params = QVariantList{GstrKaishaCd, GstrShainBng, editorScreen(Level::Buka)} + unitParams + unitParams;
    // Only an office has departments below it, so only here are locks of the department editor
    // searched too. The office code alone is the key of a department being newly entered.
    if (level == Level::Jigyosho) {
        sql += QStringLiteral(" or (画面 = ? and (キーコード = ? or キーコード in (select 事業所コード || 部門コード from 部門一覧")
               + office + QStringLiteral(")))");
        params << editorScreen(Level::Bumon) << u.jigyoshoCd;
        params += unitParams;
    }
    sql += QStringLiteral(") order by 使用社員番号");
    ResultTable t;
    const int n = db.GfnclngGetData(sql, params, t);
    if (n < 0)
        return false;
    // Several users may hold locks; the one with the lowest employee number is named.
    if (n > 0)
        holder = t.text(0, 0) + QStringLiteral("：") + t.text(1, 0);
    return true;
}

QString deleteQuestion(Level level, const UnitRow &u)
{
    // Indexed by the level, as is the table list in deleteUnit, so both must keep the order
    // office, department, section.
    static const char *const kinds[] = {"事業所「", "部門「", "部課「"};
    return QString::fromUtf8(kinds[int(level)]) + u.code(level) + QStringLiteral("：") + u.name
           + QStringLiteral("」を削除します。\rよろしいですか？");
}

// Removes the version's own row, blanks the unit in the affiliation history and then deletes its
// children. For a section the last loop does not run.
bool deleteUnit(CADO &db, Level level, const UnitRow &u)
{
    const QDate start = Input::parseDate(u.start);
    // An empty end stands for an open version and becomes the open end date, so the period
    // comparison below has an upper bound.
    const QDate end = Input::parseDate(u.end.isEmpty() ? Soshiki::openEnd() : u.end);
    // The codes that name the unit, by column, outermost first.
    QStringList columns{QStringLiteral("事業所コード")};
    QVariantList codes{u.jigyoshoCd};
    if (level != Level::Jigyosho) {
        columns << QStringLiteral("部門コード");
        codes << u.bumonCd;
    }
    if (level == Level::Buka) {
        columns << QStringLiteral("部課コード");
        codes << u.bukaCd;
    }
    QString where = QStringLiteral(" where 会社コード = ?");
    for (const QString &c : columns)
        where += QStringLiteral(" and ") + c + QStringLiteral(" = ?");
    const QVariantList keyParams = QVariantList{GstrKaishaCd} + codes;

    static const char *const tables[] = {"事業所一覧", "部門一覧", "部課一覧"};
    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    if (!db.GfncblnExecute(QStringLiteral("delete from ") + QString::fromUtf8(tables[int(level)]) + where
                               + QStringLiteral(" and 設置開始日 = ?"),
                           keyParams + QVariantList{start}, false))
        return false;
    // The affiliation rows of the version's period lose the unit and what lies below it (other
    // versions of the same codes keep their history).
    QString blank;
    // A department gives 部門コード and 部課コード to blank, and the office code stays.
    for (int i = int(level); i < 3; ++i)
        blank += (blank.isEmpty() ? QString() : QStringLiteral(", "))
                 + QStringList{QStringLiteral("事業所コード"), QStringLiteral("部門コード"), QStringLiteral("部課コード")}[i]
                 + QStringLiteral(" = ''");
    // Two periods overlap when each starts no later than the other ends, hence end before start in
    // the parameters. For a version from 2020/04/01 to 2021/03/31, a history row starting
    // 2021/04/01 is not touched.
    if (!db.GfncblnExecute(QStringLiteral("update 所属履歴 set ") + blank + where
                               + QStringLiteral(" and 履歴開始日 <= ? and 履歴終了日 >= ?"),
                           keyParams + QVariantList{end, start}, false))
        return false;
    // The children of the version are those that existed on its start; a child set up later
    // lives on under the unit's next version.
    for (int child = int(level) + 1; child < 3; ++child)
        if (!db.GfncblnExecute(QStringLiteral("delete from ") + QString::fromUtf8(tables[child]) + where
                                   + QStringLiteral(" and 設置開始日 <= ? and 設置終了日 >= ?"),
                               keyParams + QVariantList{start, start}, false))
            return false;
    return tx.commit();
}

// Poses as an edit in which only the end date differs: the stored code and start are taken from
// the same row as the input. The dependent rows are therefore treated by the same rules as in the
// editors.
Failure endUnit(CADO &db, Level level, const UnitRow &u, const QString &endDate, const QString &refDate)
{
    UnitRow in = u;
    in.end = endDate;
    Buka::SectionState st;
    st.mode = 2;
    st.simeDate = refDate;
    st.motoCd = u.code(level);
    st.motoStart = u.start;
    st.motoHonshaShitenCd = u.honshaShitenCd;
    Failure f;
    bool saved = false;
    switch (level) {
    case Level::Jigyosho: {
        // Filled by position, so the values must follow the member order of Jigyosho::Input.
        const Jigyosho::Input office{u.jigyoshoCd, u.name, u.kana, u.ryaku, u.daihyo, u.start, endDate};
        f = Jigyosho::check(db, office, st);
        saved = !f.failed() && Jigyosho::save(db, office, st);
        break;
    }
    case Level::Bumon:
        f = Bumon::check(db, in, st);
        saved = !f.failed() && Bumon::save(db, in, st);
        break;
    default:
        f = Buka::check(db, in, st);
        saved = !f.failed() && Buka::save(db, in, st);
        break;
    }
    // The save returns just a bool; without this mark a failed save would look like success to the
    // caller.
    if (!f.failed() && !saved)
        f.dbError = true;
    return f;
}

} // namespace Organisation
