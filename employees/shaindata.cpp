/*
 * Deletes an employee together with the rows under his number, or carries a new number into them.
 * deleteFromList and MsubChangeShainBng both ask sheetHolder whether another user has one of his
 * sheets open. The work then walks a fixed list of tables in one Transaction and leaves before
 * commit() at the first failed statement. deleteAll makes no checks of its own, so rights, open
 * sheets and the confirmation must be settled before it is called.
 */
#include "employees/shaindata.h"
#include "core/deletion.h"
#include "core/cado.h"
#include "core/haita.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "core/transaction.h"
#include "employees/shainlist.h"

namespace ShainData {
namespace {

const QString kEditor = QStringLiteral("社員情報");
const QString kDeleteTitle = QStringLiteral("削除不可");

// The tables holding an employee's own rows, in the order they are deleted.
const char *const kOwnTables[] = {"社員一覧", "所属履歴", "勤務表日別", "勤務表週別", "勤務表月度別", "作業表日別",
                                  "作業表週別", "作業表月度別", "スケジュール一覧", "スケジュール登録", "有休取得一覧",
                                  "バックアップ一覧", "検索出力項目", "前回勤務データ読込"};

} // namespace

QString sheetHolder(CADO &db, const QString &kaishaCd, const QString &shainBng, const QString &me)
{
    ResultTable t;
    const int n = db.GfnclngGetData(
        QStringLiteral("select キーコード, 使用社員番号, 使用社員氏名 from 排他制御 where 会社コード = ?"
                       " and 画面 in ('勤務表', '勤務表詳細', '作業表') and 使用社員番号 <> ?"
                       " order by 使用社員番号"),
        {kaishaCd, me}, t);
    for (int r = 0; r < n; ++r) {
        const QString key = t.text(0, r);
        // The length test keeps numbers that begin alike apart: for employee 12 a key has 8
        // characters, so that of employee 123, with 9, is passed over.
        if (key.size() == shainBng.size() + 6 && key.startsWith(shainBng))
            return Haita::holderText(t.text(1, r), t.text(2, r));
    }
    return {};
}

bool deleteAll(CADO &db, const QString &kaishaCd, const QString &shainBng)
{
    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    // One statement text serves the whole list, so a table added to it must have both 会社コード and
    // 社員番号.
    for (const char *table : kOwnTables)
        if (!db.GfncblnExecute(QStringLiteral("delete from ") + QString::fromUtf8(table)
                                   + QStringLiteral(" where 会社コード = ? and 社員番号 = ?"),
                               {kaishaCd, shainBng}, false))
            return false;
    return tx.commit();
}

bool deleteFromList(const GtypShainRec &r, const QString &numberText, const QString &nameText)
{
    if (!GobjCADO)
        return false;
    Deletion d;
    // The right is judged by the units in the record as listed, so r must carry his affiliation
    // and not just his number.
    d.right = GfncblnKoushinKengen(r.事業所コード, r.部門コード, r.部課コード, QString());
    d.screen = kEditor;
    d.key = r.社員番号;
    // The row just taken keeps others out of his record while we decide.
    d.refusedBefore = [&r] {
        // Sheets held by the session's own user are not reported here, because his number is
        // passed as the one to leave out.
        const QString sheet = sheetHolder(*GobjCADO, GstrKaishaCd, r.社員番号, GstrShainBng);
        if (!sheet.isEmpty()) {
            MsgBox::warn(QStringLiteral("「") + sheet + QStringLiteral("」が使用中のため削除できません。"), kDeleteTitle);
            return true;
        }
        if (r.社員番号 == GstrShainBng) {
            MsgBox::warn(QStringLiteral("自分自身を削除することはできません。"), kDeleteTitle);
            return true;
        }
        return false;
    };
    d.question = QStringLiteral("「") + numberText + QStringLiteral("：") + nameText
                 + QStringLiteral("」の全データを削除します。よろしいですか？");
    d.remove = [&r] { return deleteAll(*GobjCADO, GstrKaishaCd, r.社員番号); };
    return deleteGuarded(d);
}

} // namespace ShainData

bool MsubChangeShainBng(CADO &db, const QString &kaishaCd, const QString &oldBng, const QString &newBng)
{
    // Asked before the transaction opens, so a refusal has changed nothing.
    const QString sheet = ShainData::sheetHolder(db, kaishaCd, oldBng, GstrShainBng);
    if (!sheet.isEmpty()) {
        MsgBox::warn(QStringLiteral("「") + sheet + QStringLiteral("」が使用中のため、社員番号を変更できません。"),
                     QStringLiteral("社員番号変更不可"));
        return false;
    }
    // Pairs of table and the column that holds the number there. 社員一覧 is not among them: that row
    // belongs to the caller's save.
    static const char *const statements[][2] = {
        {"所属履歴", "社員番号"},         {"勤務表日別", "社員番号"},   {"勤務表週別", "社員番号"},
        {"勤務表月度別", "社員番号"},     {"作業表日別", "社員番号"},   {"作業表週別", "社員番号"},
        {"作業表月度別", "社員番号"},     {"スケジュール一覧", "社員番号"}, {"スケジュール登録", "社員番号"},
        {"有休取得一覧", "社員番号"},     {"バックアップ一覧", "社員番号"}, {"検索出力項目", "社員番号"},
        {"前回勤務データ読込", "社員番号"}, {"排他制御", "使用社員番号"}, {"会社一覧", "代表者"},
        {"事業所一覧", "代表者"},         {"部門一覧", "代表者"},       {"部課一覧", "代表者"},
        {"本社支店一覧", "代表者"}};
    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    for (const auto &s : statements) {
        const QString column = QString::fromUtf8(s[1]);
        // The column is both the target and the filter, so only rows that hold oldBng change, and
        // other representatives stay as they are. The parameters follow the placeholders: new
        // number, company, old number.
        if (!db.GfncblnExecute(QStringLiteral("update ") + QString::fromUtf8(s[0]) + QStringLiteral(" set ") + column
                                   + QStringLiteral(" = ? where 会社コード = ? and ") + column + QStringLiteral(" = ?"),
                               {newBng, kaishaCd, oldBng}, false))
            return false;
    }
    return tx.commit();
}
