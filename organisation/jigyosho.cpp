/*
 * Validates the edited fields of an office and writes them to 事業所一覧, together with the departments
 * and sections that depend on it. The check and the save share one rule: a department whose end is
 * still open does not block an end date, because the save closes it, while one with a later fixed
 * end is refused. The save does not call the check, so the caller does that first. The stored code
 * and start in the edit state locate the old row, and the input supplies the new values.
 */
#include "organisation/jigyosho.h"
#include "core/cado.h"
#include "core/input.h"
#include "core/period.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "core/transaction.h"
#include "organisation/unitsave.h"

namespace Organisation::Jigyosho {

using namespace UnitSave;

Failure check(CADO &db, const Input &in, const EditState &st)
{
    if (const Failure f = checkNames(QStringLiteral("事業所"), QStringLiteral("Jigyosho"), in.code, in.name, in.kana, in.ryaku);
        f.failed())
        return f;
    if (in.start.isEmpty())
        return fail("設置開始日が未入力です。", "データ未入力", "txtStart");

    const QVariant ref = date(st.simeDate);
    ResultTable t;
    if (const Failure f = checkCodeFree(db, QStringLiteral("事業所一覧"), QStringLiteral("事業所コード"), in.code, st.motoCd, ref,
                                        fail("同一事業所コードが既に存在します。", "事業所コード重複", "txtJigyoshoCd"));
        f.failed())
        return f;
    if (st.mode == 1)
        return {};

    const QDate start = ::Input::parseDate(in.start);
    const QDate end = ::Input::parseDate(in.end);
    // The date that marks an open end in the rows. It has to agree with Soshiki::openEnd(), by
    // which the save finds the rows it closes.
    const QDate open(4712, 12, 31);
    const int n = db.GfnclngGetData(QStringLiteral("select 設置開始日, 設置終了日 from 部門一覧 where 会社コード = ?"
                                                   " and 事業所コード = ? and ") + Soshiki::currentOn(),
                                    {GstrKaishaCd, st.motoCd, ref, ref}, t);
    if (n < 0)
        return Failure::queryFailed();
    for (int r = 0; r < n; ++r) {
        // The office may not start after any of its current departments.
        if (t(0, r).toDate() < start)
            return fail("設置開始日より前に開設された部門が存在します。", "設置開始日不正", "txtStart");
        const QDate rowEnd = t(1, r).toDate();
        // With a new end of 2024/03/31, a department ending 2024/09/30 is refused, one ending
        // 2024/03/31 passes, and one ending 4712/12/31 passes because the save will end it.
        if (!in.end.isEmpty() && rowEnd != open && rowEnd > end)
            return fail("設置終了日より後も開設されている部門が存在します。", "設置終了日不正", "txtEnd");
    }
    return checkAffiliations(in.start, in.end, ref, st.motoCd, QString(), QString());
}

bool save(CADO &db, const Input &in, const EditState &st)
{
    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    const QVariant ref = date(st.simeDate);
    const QVariant end = endDate(in.end);
    const QVariant valid = validDate(in.end);
    const QVariant open = date(Soshiki::openEnd());

    if (!in.end.isEmpty() && !st.motoCd.isEmpty()) {
        // Only rows still at the open end are closed, so a department or section with an end date
        // of its own keeps it. This runs before the rename below, since the rows are found by the
        // stored code.
        for (const char *table : {"部門一覧", "部課一覧"}) {
            const QString sql = QStringLiteral("update ") + QString::fromUtf8(table)
                                + QStringLiteral(" set 設置終了日 = ?, 設置有効日 = ? where 会社コード = ? and 事業所コード = ?"
                                                 " and 設置終了日 = ? and ") + Soshiki::currentOn();
            if (!db.GfncblnExecute(sql, {end, valid, GstrKaishaCd, st.motoCd, open, ref, ref}, false))
                return false;
        }
    }
    // One list serves both statements: the insert puts the company code in front, the update
    // appends its key behind. The order must match the column lists of both.
    const QVariantList values{in.code, in.name, in.kana, in.ryaku, in.daihyo, date(in.start), end, valid};
    if (st.isNewInsert()) {
        if (!db.GfncblnExecute(QStringLiteral("insert into 事業所一覧 (会社コード, 事業所コード, 事業所名称, 事業所名称ｶﾅ,"
                                              " 事業所略称, 代表者, 設置開始日, 設置終了日, 設置有効日)"
                                              " values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               QVariantList{GstrKaishaCd} + values, false)
            || !Soshiki::insertOfficePlaceholders(db, GstrKaishaCd, in.code, date(in.start), end, valid,
                                                  GfncstrGetHonshaCd()))
            return false;
    } else {
        if (!db.executeOne(QStringLiteral("update 事業所一覧 set 事業所コード = ?, 事業所名称 = ?, 事業所名称ｶﾅ = ?,"
                                              " 事業所略称 = ?, 代表者 = ?, 設置開始日 = ?, 設置終了日 = ?, 設置有効日 = ?"
                                              " where 会社コード = ? and 事業所コード = ? and 設置開始日 = ?"),
                               values + QVariantList{GstrKaishaCd, st.motoCd, date(st.motoStart)}))
            return false;
        // 事業所一覧 is skipped because its row already has the new code. The match on 年度期, computed
        // from st.nengetsudo, keeps the rename out of other fiscal halves.
        if (in.code != st.motoCd) {
            Schema::RenameScope scope{GstrKaishaCd};
            scope.skipTables = {QStringLiteral("事業所一覧")};
            scope.validOn = ref.toDate();
            scope.equal = {{QStringLiteral("年度期"), GfncstrGetNendoKi(st.nengetsudo)}};
            if (!Schema::renameCode(db, Schema::Code::Office, st.motoCd, in.code, scope))
                return false;
        }
    }
    return tx.commit();
}

} // namespace Organisation::Jigyosho
