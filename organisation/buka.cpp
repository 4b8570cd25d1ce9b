/*
 * Checks and stores one section of the organisation, lists the branches valid on a date, and
 * decides whether the user may see a section's prices. check() is meant to pass before save(),
 * which does not repeat its tests. save() writes the section's own row first and then carries a
 * changed section or branch code into the dependent tables, all in one transaction. The company
 * code and the user's own units come from the session.
 */
#include "organisation/buka.h"
#include "core/cado.h"
#include "core/input.h"
#include "core/period.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "core/transaction.h"
#include "organisation/unitsave.h"

namespace Organisation::Buka {

using namespace UnitSave;

// The tests run in a fixed order and the first failure is returned, so one message is reported at
// a time. The required fields come before the code test, which is given the database. A default
// Failure means that all went well.
Failure check(CADO &db, const UnitRow &in, const EditState &st)
{
    if (const Failure f = checkNames(QStringLiteral("部課"), QStringLiteral("Buka"), in.bukaCd, in.name, in.kana, in.ryaku);
        f.failed())
        return f;
    if (in.honshaShitenCd.isEmpty())
        return fail("本社・支店が未入力です。", "本社・支店未入力", "cmbHonshaSiten");
    if (in.start.isEmpty())
        return fail("設置開始日が未入力です。", "設置開始日未入力", "txtStart");

    const QVariant ref = date(st.simeDate);
    if (const Failure f = checkCodeFree(db, QStringLiteral("部課一覧"), QStringLiteral("部課コード"), in.bukaCd, st.motoCd, ref,
                                        fail("部課コードは会社内で一意になるように入力して下さい。", "部課コード重複", "txtBukaCd"));
        f.failed())
        return f;
    // In mode 1 the affiliation test is skipped and the entry counts as correct.
    if (st.mode == 1)
        return {};
    return checkAffiliations(in.start, in.end, ref, in.jigyoshoCd, in.bumonCd, st.motoCd);
}

bool save(CADO &db, const UnitRow &in, const SectionState &st)
{
    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    const QVariant ref = date(st.simeDate);
    // One list serves both statements, so its order must match the insert columns from 部課コード
    // onwards and the set clause of the update. The end date goes in twice, once through endDate()
    // and once through validDate().
    const QVariantList values{in.bukaCd, in.name, in.kana, in.ryaku, in.daihyo, in.honshaShitenCd, in.tel, in.tanka,
                              date(in.start), endDate(in.end), validDate(in.end)};
    // An insert has no earlier codes to carry along, so it commits at once; a failed insert skips
    // the commit.
    if (!stored(st.mode, st.inserted))
        return db.GfncblnExecute(QStringLiteral("insert into 部課一覧 (会社コード, 事業所コード, 部門コード, 部課コード, 部課名称,"
                                                " 部課名称ｶﾅ, 部課略称, 代表者, 本社支店コード, 電話, 標準単価, 設置開始日,"
                                                " 設置終了日, 設置有効日) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                 QVariantList{GstrKaishaCd, in.jigyoshoCd, in.bumonCd} + values, false)
               && tx.commit();
    // The row is found by its former code and start date, since both may have been edited. Another
    // version of the same section, with a different start date, is not touched.
    if (!db.executeOne(QStringLiteral("update 部課一覧 set 部課コード = ?, 部課名称 = ?, 部課名称ｶﾅ = ?, 部課略称 = ?,"
                                          " 代表者 = ?, 本社支店コード = ?, 電話 = ?, 標準単価 = ?, 設置開始日 = ?,"
                                          " 設置終了日 = ?, 設置有効日 = ? where 会社コード = ? and 事業所コード = ?"
                                          " and 部門コード = ? and 部課コード = ? and 設置開始日 = ?"),
                           values + QVariantList{GstrKaishaCd, in.jigyoshoCd, in.bumonCd, st.motoCd, date(st.motoStart)}))
        return false;
    // Only the affiliation history (and, for the code, the jobs) follows; other versions keep theirs.
    Schema::RenameScope scope{GstrKaishaCd};
    // Limits the renames below to the closing date, the fiscal year of the month, and this office
    // and department, as the same code may occur elsewhere.
    scope.validOn = ref.toDate();
    scope.equal = {{QStringLiteral("年度期"), GfncstrGetNendoKi(st.nengetsudo)}};
    scope.within = {{Schema::Code::Office, in.jigyoshoCd}, {Schema::Code::Department, in.bumonCd}};
    if (in.bukaCd != st.motoCd) {
        // The section's own table is left out because the update above has already written this
        // version.
        scope.skipTables = {QStringLiteral("部課一覧")};
        if (!Schema::renameCode(db, Schema::Code::Section, st.motoCd, in.bukaCd, scope))
            return false;
    }
    if (in.honshaShitenCd != st.motoHonshaShitenCd) {
        scope.skipTables = {QStringLiteral("本社支店一覧"), QStringLiteral("部課一覧")};
        // Uses the new section code, because the rename above has already replaced the old one;
        // the two steps cannot change places. The scope also keeps other sections of the same
        // branch from moving along.
        scope.within << qMakePair(Schema::Code::Section, in.bukaCd);
        if (!Schema::renameCode(db, Schema::Code::Branch, st.motoHonshaShitenCd, in.honshaShitenCd, scope))
            return false;
    }
    return tx.commit();
}

// Without a database object n is -1, which gives an empty list and ok false, the same as a failed
// query. An empty list with ok true means that no branch is valid on that date.
QList<Branch> branchesOn(const QString &refDate, bool *ok)
{
    const QVariant ref = date(refDate);
    ResultTable t;
    const int n = GobjCADO ? GobjCADO->GfnclngGetData(QStringLiteral("select * from 本社支店一覧 where 会社コード = ? and ")
                                                          + Soshiki::currentOn()
                                                          + QStringLiteral(" order by 本社支店コード"),
                                                      {GstrKaishaCd, ref, ref}, t)
                           : -1;
    if (ok)
        *ok = n >= 0;
    QList<Branch> out;
    // Fields are read by position from select *, so the column order of 本社支店一覧 matters here;
    // column 0 is passed over.
    for (int r = 0; r < n; ++r)
        out.append({t.text(1, r), t.text(2, r), t.text(3, r), t.text(4, r), t.text(5, r), t.text(6, r), t.text(7, r),
                    t.text(8, r), dateText(t(9, r)), endText(t(10, r)), dateText(t(11, r))});
    return out;
}

bool mayViewPrices(const UnitRow &s)
{
    // The tests build on each other: a department matches only within the user's own office, and a
    // section only within that department. With the setting 2, another section of the user's
    // department is visible, but the same department code in another office is not.
    const bool office = s.jigyoshoCd == GstrJigyoshoCd;
    const bool dept = office && s.bumonCd == GstrBumonCd;
    switch (GintKojinSansho) {
    case 0: return false;
    case 1: return dept && s.bukaCd == GstrBukaCd;
    case 2: return dept;
    case 3: return office;
    default: return true;
    }
}

} // namespace Organisation::Buka
