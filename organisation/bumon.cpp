/*
 * Checks a department row and then stores it, both against what is current on the reference date
 * st.simeDate. The check stops at the first failure and goes from the typed names through the code
 * to the sections and affiliations below, so a query runs only on input that passed the earlier
 * rules. The save does its writes within one Transaction with the commit as the last step, and a
 * failed write returns before it. Rows already stored are found by st.motoCd, the code as loaded,
 * because in.bumonCd may hold a new one.
 */
#include "organisation/bumon.h"
#include "core/cado.h"
#include "core/input.h"
#include "core/period.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "core/transaction.h"
#include "organisation/unitsave.h"

namespace Organisation::Bumon {

using namespace UnitSave;

Failure check(CADO &db, const UnitRow &in, const EditState &st)
{
    if (const Failure f = checkNames(QStringLiteral("部門"), QStringLiteral("Bumon"), in.bumonCd, in.name, in.kana, in.ryaku);
        f.failed())
        return f;
    if (in.start.isEmpty())
        return fail("設置開始日が未入力です。", "設置開始日未入力", "txtStart");

    const QVariant ref = date(st.simeDate);
    ResultTable t;
    if (const Failure f = checkCodeFree(db, QStringLiteral("部門一覧"), QStringLiteral("部門コード"), in.bumonCd, st.motoCd, ref,
                                        fail("部門コードは会社内で一意になるように入力して下さい。", "部門コード重複", "txtBumonCd"));
        f.failed())
        return f;
    // Mode 1 ends here: the rules below look for rows under the stored code st.motoCd.
    if (st.mode == 1)
        return {};

    const QDate start = ::Input::parseDate(in.start);
    const QDate end = ::Input::parseDate(in.end);
    // A section ending on this date is open. It does not block an end date of the department,
    // since save() closes it on that date.
    const QDate open(4712, 12, 31);
    const int n = db.GfnclngGetData(QStringLiteral("select 設置開始日, 設置終了日 from 部課一覧 where 会社コード = ?"
                                                   " and 事業所コード = ? and 部門コード = ? and ") + Soshiki::currentOn(),
                                    {GstrKaishaCd, in.jigyoshoCd, st.motoCd, ref, ref}, t);
    if (n < 0)
        return Failure::queryFailed();
    // A section running from 2020-04-01 to 2022-03-31 refuses a department start of 2020-05-01 and
    // an end of 2021-12-31; an empty end passes.
    for (int r = 0; r < n; ++r) {
        if (start > t(0, r).toDate())
            return fail("設置開始日より前に開設された部課が存在します。", "設置開始日不正", "txtStart");
        const QDate rowEnd = t(1, r).toDate();
        if (!in.end.isEmpty() && rowEnd != open && end < rowEnd)
            return fail("設置終了日より後も開設されている部課が存在します。", "設置終了日不正", "txtStart");
    }
    return checkAffiliations(in.start, in.end, ref, in.jigyoshoCd, st.motoCd, QString());
}

bool save(CADO &db, const UnitRow &in, const EditState &st)
{
    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    const QVariant ref = date(st.simeDate);
    const QVariant end = endDate(in.end), valid = validDate(in.end), start = date(in.start);
    const bool isStored = stored(st.mode, st.inserted);
    // Runs before the code change below, while the sections still carry st.motoCd. Sections that
    // already have their own end date keep it.
    if (!in.end.isEmpty() && isStored
        && !db.GfncblnExecute(QStringLiteral("update 部課一覧 set 設置終了日 = ?, 設置有効日 = ? where 会社コード = ?"
                                             " and 事業所コード = ? and 部門コード = ? and 設置終了日 = ? and ")
                                  + Soshiki::currentOn(),
                              {end, valid, GstrKaishaCd, in.jigyoshoCd, st.motoCd, date(Soshiki::openEnd()), ref, ref},
                              false))
        return false;
    // Shared by both statements: the order must match the set clause of the update and, after
    // company and office, the columns of the insert.
    const QVariantList values{in.bumonCd, in.name, in.kana, in.ryaku, in.daihyo, start, end, valid};
    if (isStored) {
        if (!db.executeOne(QStringLiteral("update 部門一覧 set 部門コード = ?, 部門名称 = ?, 部門名称ｶﾅ = ?, 部門略称 = ?,"
                                              " 代表者 = ?, 設置開始日 = ?, 設置終了日 = ?, 設置有効日 = ? where 会社コード = ?"
                                              " and 事業所コード = ? and 部門コード = ? and 設置開始日 = ?"),
                               values + QVariantList{GstrKaishaCd, in.jigyoshoCd, st.motoCd, date(st.motoStart)}))
            return false;
        if (in.bumonCd != st.motoCd) {
            Schema::RenameScope scope{GstrKaishaCd};
            // The update above has already given this version its new code, so the rename leaves
            // the table out.
            scope.skipTables = {QStringLiteral("部門一覧")};
            scope.within = {{Schema::Code::Office, in.jigyoshoCd}};
            scope.validOn = ref.toDate();
            scope.equal = {{QStringLiteral("年度期"), GfncstrGetNendoKi(st.nengetsudo)}};
            if (!Schema::renameCode(db, Schema::Code::Department, st.motoCd, in.bumonCd, scope))
                return false;
        }
    } else if (!db.GfncblnExecute(QStringLiteral("insert into 部門一覧 (会社コード, 事業所コード, 部門コード, 部門名称,"
                                                 " 部門名称ｶﾅ, 部門略称, 代表者, 設置開始日, 設置終了日, 設置有効日)"
                                                 " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                  QVariantList{GstrKaishaCd, in.jigyoshoCd} + values, false)
               || !Soshiki::insertDepartmentPlaceholder(db, GstrKaishaCd, in.jigyoshoCd, in.bumonCd, start, end, valid,
                                                        GfncstrGetHonshaCd())) {
        // The placeholder is tried only after the department went in; if either fails, neither is
        // committed.
        return false;
    }
    return tx.commit();
}

} // namespace Organisation::Bumon
