/*
 * Validates the edited fields of a head office or branch and writes them to 本社支店一覧. The check
 * tests the typed fields first, then queries the database, and hands back the first failure it
 * meets. The save runs no check itself, so the check has to pass beforehand. Both read the edit
 * state: motoCd and motoStart identify the stored version while the input holds the new values,
 * and simeDate is the reference date that decides which rows count as current.
 */
#include "organisation/honshasiten.h"
#include "organisation/unitsave.h"
#include "core/cado.h"
#include "core/input.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "core/transaction.h"

namespace Organisation::HonshaSiten {

using UnitSave::checkCodeFree;
using UnitSave::checkNames;
using UnitSave::date;
using UnitSave::endDate;
using UnitSave::fail;

Failure check(CADO &db, const Input &in, const EditState &st)
{
    if (const Failure f = checkNames(QStringLiteral("本社・支店"), QStringLiteral("HonshaSiten"), in.code, in.name,
                                     in.kana, in.ryaku);
        f.failed())
        return f;
    if (GfnclngLenB(in.juusho) > 200)
        return fail("住所が200バイトを超えています。", "住所不正", "txtJuusho");
    if (in.start.isEmpty())
        return fail("設置開始日が未入力です。", "設置開始日未入力", "txtStart");

    const QVariant ref = date(st.simeDate);
    ResultTable t;
    if (const Failure f = checkCodeFree(db, QStringLiteral("本社支店一覧"), QStringLiteral("本社支店コード"), in.code, st.motoCd,
                                        ref, fail("同一本社支店コードが既に存在します。", "本社支店コード重複", "txtHonshaSitenCd"));
        f.failed())
        return f;
    const QDate today = GdatSysDate;
    if (!in.end.isEmpty() && ::Input::parseDate(in.end) < today) {
        // currentOn() brings two date placeholders, hence today twice. The end is refused only
        // when the single current row is this very branch: with 01 and 02 both current, 01 may be
        // ended; with 01 alone it may not.
        const int n = db.GfnclngGetData(QStringLiteral("select 本社支店コード from 本社支店一覧 where 会社コード = ? and ")
                                            + Soshiki::currentOn(),
                                        {GstrKaishaCd, today, today}, t);
        if (n < 0)
            return Failure::queryFailed();
        if (n == 1 && t.text(0, 0) == st.motoCd)
            return fail("有効な本社支店が０件になるため、設置終了日を設定できません。", "設置終了日設定不可", "txtEnd");
    }
    // Mode 1 stops here, because the affiliation search below goes by the stored code.
    if (st.mode == 1)
        return {};
    bool startFailed = false, queryFailed = false;
    if (!GfnclngGetShozokuShain(in.start, in.end, startFailed, ref, QString(), QString(), QString(), st.motoCd,
                                &queryFailed)) {
        // A false result has three causes. The query failure is tested first, since otherwise it
        // would be reported as a wrong end date.
        if (queryFailed)
            return Failure::queryFailed();
        if (startFailed)
            return fail("設置開始日より前の履歴が存在します。", "設置開始日不正", "txtStart");
        return fail("設置終了日より後の履歴が存在します。", "設置終了日不正", "txtEnd");
    }
    return {};
}

bool save(CADO &db, const Input &in, const EditState &st)
{
    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    const QVariant ref = date(st.simeDate);
    const QVariant end = endDate(in.end);
    // The valid date is derived from the end date and the company's closing day, and the sections
    // and the branch row receive the same value.
    const QVariant valid = date(Soshiki::effectiveEnd(in.end, GintKaishaShimebi));

    // Ending the branch ends its current sections, but never later than they had already ended.
    if (!in.end.isEmpty() && !st.motoCd.isEmpty()
        && !db.GfncblnExecute(QStringLiteral("update 部課一覧 set 設置終了日 = ?, 設置有効日 = ? where 会社コード = ?"
                                             " and 本社支店コード = ? and 設置終了日 > ? and ") + Soshiki::currentOn(),
                              {end, valid, GstrKaishaCd, st.motoCd, end, ref, ref}, false))
        return false;
    // The order is that of the columns in 本社支店一覧 after the company code. The insert names no
    // columns, so moving a value here would store it in the wrong one.
    const QVariantList values{in.code, in.name, in.kana, in.ryaku, in.daihyo, in.yuubin, in.juusho, in.tel,
                              date(in.start), end, valid};
    if (st.isNewInsert()) {
        if (!db.GfncblnExecute(QStringLiteral("insert into 本社支店一覧 values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               QVariantList{GstrKaishaCd} + values, false))
            return false;
    } else {
        // The key is the stored code and stored start, so both can be changed by the same
        // statement and other versions of the branch are not matched.
        if (!db.executeOne(QStringLiteral("update 本社支店一覧 set 本社支店コード = ?, 本社支店名称 = ?, 本社支店名称ｶﾅ = ?,"
                                              " 本社支店略称 = ?, 代表者 = ?, 郵便番号 = ?, 住所 = ?, 電話代表 = ?,"
                                              " 設置開始日 = ?, 設置終了日 = ?, 設置有効日 = ?"
                                              " where 会社コード = ? and 本社支店コード = ? and 設置開始日 = ?"),
                               values + QVariantList{GstrKaishaCd, st.motoCd, date(st.motoStart)}))
            return false;
        // The rename comes after the section update above, which still finds its rows by the old
        // code. The branch's own table is skipped because the update has just given the row its
        // new code.
        if (in.code != st.motoCd) {
            Schema::RenameScope scope{GstrKaishaCd};
            scope.skipTables = {QStringLiteral("本社支店一覧")};
            scope.validOn = ref.toDate();
            if (!Schema::renameCode(db, Schema::Code::Branch, st.motoCd, in.code, scope))
                return false;
        }
    }
    return tx.commit();
}

} // namespace Organisation::HonshaSiten
