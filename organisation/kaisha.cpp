/*
 * Loads, checks and stores the settings of the session's company. The input is filled either from
 * the session globals or from the row in 会社一覧, and both ways give the same screen form, with
 * numbers as text and the rounding digit as a list index. The save repeats the check, writes in
 * one transaction and only after the commit changes the globals, so a failed store leaves the
 * session as it was. The order after the commit matters, since the closing date returned to the
 * screen is computed from the updated globals.
 */
#include "organisation/kaisha.h"
#include "core/cado.h"
#include "core/clock.h"
#include "core/input.h"
#include "core/period.h"
#include "core/resulttable.h"
#include "core/session.h"
#include "core/transaction.h"
#include "rules/kinmu_session.h"
#include <algorithm>

namespace Organisation::Kaisha {

namespace {

// Converts only; the text has to pass twoDigits before the result is relied on.
int number(const QString &text) { return int(::Input::leadingNumber(text.trimmed())); }

// The page goes with the field: 0 for the code and name boxes, 1 for the number combos.
Failure fail(const char *message, const char *title, const char *field, int page)
{
    return {QString::fromUtf8(message), QString::fromUtf8(title), QString::fromUtf8(field), -1, page};
}

// The four number combos take two digits: a text past them ("-5", "4294967297") would wrap.
bool twoDigits(const QString &text)
{
    const QString t = text.trimmed();
    return !t.isEmpty() && t.size() <= 2 && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Turns the stored power of ten into the list index: 1 gives 0, 10 gives 1, 100 gives 2.
// MfncblnSaveData does the reverse.
int ketaIndex(int keta) { return keta >= 100 ? 2 : keta >= 10 ? 1 : 0; }

} // namespace

Input Input::fromSession()
{
    Input in;
    in.会社コード = GstrKaishaCd;
    in.会社名称 = GstrKaishaName;
    in.会社名称ｶﾅ = GstrKaishaKana;
    in.代表者 = GstrDaihyosha;
    in.年度末月 = GintNendoMatsu;
    in.締日 = GintKaishaShimebi;
    in.有休付与日数 = QString::number(GintYukyuFuyo);
    in.半有休付与日数 = QString::number(GintHanYukyuFuyo);
    in.一人月計算日数 = QString::number(GintNinGetsuNissu);
    in.登録可能作業数 = QString::number(GintSagyoMax);
    in.金額計算桁 = ketaIndex(GintKingakuKeta);
    in.金額計算方法 = GintKingakuHoho;
    in.時間表示 = GintJikanHyoji;
    return in;
}

// Both a failed query and a missing row return false, and in is then left untouched. The values
// are fetched by position, so a column added to the select shifts the numbers below.
bool Input::read(CADO &db, const QString &company, Input &in)
{
    ResultTable t;
    if (db.GfnclngGetData(QStringLiteral("select 会社コード, 会社名称, 会社名称ｶﾅ, 代表者, 年度末月, 締日, 有休付与日数,"
                                         " 半有休付与日数, 一人月計算日数, 登録可能作業数, 金額計算桁, 金額計算方法, 時間表示"
                                         " from 会社一覧 where 会社コード = ?"),
                          {company}, t)
        <= 0)
        return false;
    in.会社コード = t.text(0, 0);
    in.会社名称 = t.text(1, 0);
    in.会社名称ｶﾅ = t.text(2, 0);
    in.代表者 = t.text(3, 0);
    in.年度末月 = t.integer(4, 0);
    in.締日 = t.integer(5, 0);
    in.有休付与日数 = QString::number(t.integer(6, 0));
    in.半有休付与日数 = QString::number(t.integer(7, 0));
    in.一人月計算日数 = QString::number(t.integer(8, 0));
    in.登録可能作業数 = QString::number(t.integer(9, 0));
    in.金額計算桁 = ketaIndex(t.integer(10, 0));
    in.金額計算方法 = t.integer(11, 0);
    in.時間表示 = t.integer(12, 0);
    return true;
}

Failure MfncblnCheckInput(CADO &db, const Input &in)
{
    if (in.会社コード.isEmpty())
        return fail("会社コードが未入力です。", "会社コード未入力", "txtKaishaCd", 0);
    if (in.会社名称.isEmpty())
        return fail("会社名称が未入力です。", "会社名称未入力", "txtKaishaName", 0);
    if (GfnclngLenB(in.会社名称) > 40)
        return fail("会社名称が40バイトを超えています。", "会社名称不正", "txtKaishaName", 0);
    if (in.会社名称ｶﾅ.isEmpty())
        return fail("会社名称ｶﾅが未入力です。", "会社名称ｶﾅ未入力", "txtKaishaKana", 0);
    if (GfnclngLenB(in.会社名称ｶﾅ) > 40)
        return fail("会社名称ｶﾅが40バイトを超えています。", "会社名称ｶﾅ不正", "txtKaishaKana", 0);
    // Empty and malformed entries get different messages, so the blank test has to precede
    // twoDigits, which rejects blanks too. Zero is accepted for the two leave grants.
    if (in.有休付与日数.trimmed().isEmpty())
        return fail("有休付与日数が未入力です。", "有休付与日数未入力", "cmbYuukyuFuyo", 1);
    if (!twoDigits(in.有休付与日数))
        return fail("有休付与日数が不正です。", "有休付与日数不正", "cmbYuukyuFuyo", 1);
    if (in.半有休付与日数.trimmed().isEmpty())
        return fail("半有休付与日数が未入力です。", "半有休付与日数未入力", "cmbHankyuFuyo", 1);
    if (!twoDigits(in.半有休付与日数))
        return fail("半有休付与日数が不正です。", "半有休付与日数不正", "cmbHankyuFuyo", 1);
    if (in.一人月計算日数.trimmed().isEmpty())
        return fail("１人月計算日数が未入力です。", "１人月計算日数未入力", "cmb1Mth", 1);
    // n is computed first but judged only once twoDigits has passed, so the range test sees 0 to
    // 99 and lets 1 to 31 through.
    if (const int n = number(in.一人月計算日数); !twoDigits(in.一人月計算日数) || n == 0 || n > 31)
        return fail("１人月計算日数が不正です。", "１人月計算日数不正", "cmb1Mth", 1);
    if (in.登録可能作業数.trimmed().isEmpty())
        return fail("登録可能作業数が未入力です。", "登録可能作業数未入力", "cmbSagyo", 1);
    const int sagyo = number(in.登録可能作業数);
    if (!twoDigits(in.登録可能作業数))
        return fail("登録可能作業数が不正です。", "登録可能作業数不正", "cmbSagyo", 1);
    if (sagyo < 10)
        return fail("登録可能作業数は１０以上を入力して下さい。", "登録可能作業数不正", "cmbSagyo", 1);
    // Compared with the session's value, so an unchanged number needs no query.
    if (sagyo != GintSagyoMax) {
        ResultTable t;
        // Looks for jobs that would no longer fit. Going from 20 to 15 is refused if a row has
        // 作業IDX 15 or more, while rows up to 14 do not matter.
        if (db.GfnclngGetData(QStringLiteral("select count(*) from 作業表日別 where 会社コード = ? and 作業IDX >= ?"),
                              {GstrKaishaCd, sagyo}, t) < 0) {
            // A failed count is returned as a failure, not as zero rows; otherwise the limit could
            // be changed without knowing whether jobs exist beyond it.
            Failure f;
            f.field = QStringLiteral("cmbSagyo");
            f.page = 1;
            f.dbError = true;
            return f;
        }
        if (t.integer(0, 0) > 0)
            return fail("作業が既に登録されているため、登録可能作業数を変更できません。", "登録可能作業数変更不可", "cmbSagyo", 1);
    }
    return {};
}

// stored is reset on entry, so after a false return it holds its defaults. A failed check also
// gives just false here; callers that want the message call MfncblnCheckInput themselves.
bool MfncblnSaveData(CADO &db, const Input &in, Stored &stored)
{
    stored = {};
    if (MfncblnCheckInput(db, in).failed())
        return false;
    // Taken before anything is written, because GintKaishaShimebi is overwritten further down and
    // the comparison would then find no change.
    const bool simeChanged = in.締日 != GintKaishaShimebi;
    {
        Transaction tx(db);
        if (!tx.isOpen())
            return false;
        // Index 2 becomes 1 * 10 * 10 = 100, and index 0 leaves 1.
        int keta = 1;
        for (int i = 0; i < in.金額計算桁; ++i)
            keta *= 10;
        if (!db.GfncblnExecute(QStringLiteral("update 会社一覧 set 会社名称 = ?, 会社名称ｶﾅ = ?, 代表者 = ?, 年度末月 = ?,"
                                              " 締日 = ?, 有休付与日数 = ?, 半有休付与日数 = ?, 一人月計算日数 = ?,"
                                              " 登録可能作業数 = ?, 金額計算桁 = ?, 金額計算方法 = ?, 時間表示 = ?"
                                              " where 会社コード = ?"),
                               {in.会社名称, in.会社名称ｶﾅ, in.代表者, in.年度末月, in.締日, number(in.有休付与日数),
                                number(in.半有休付与日数), number(in.一人月計算日数), number(in.登録可能作業数), keta,
                                in.金額計算方法, in.時間表示, GstrKaishaCd},
                               false))
            return false;
        if (simeChanged && GblnKaishaShinki
            && !db.GfncblnExecute(QStringLiteral("update 社員一覧 set 締日 = ? where 会社コード = ? and 社員番号 = ?"),
                                  {in.締日, GstrKaishaCd, GstrShainBng}, false))
            return false;
        if (!tx.commit())
            return false;
    }
    // The session follows the stored row only now that all of it is stored.
    if (simeChanged) {
        GintKaishaShimebi = in.締日;
        // In new-company mode the login user's row was given the same closing day above, so the
        // user's day follows, and the month key is worked out again from today. Otherwise both
        // stay as they are.
        if (GblnKaishaShinki) {
            GintShimebi = in.締日;
            const QDate today = GdatSysDate;
            GstrNengetsudo = GfncvarGetNengetsudo(GintShimebi, today.year(), today.month(), today.day());
        }
    }
    GsubGetKaisha();
    // An open timesheet counts and shows its month under the new settings.
    KinmuSessionNotice::instance().rulesChanged();
    // Comes last because the month key and closing day may just have changed; the date has to be
    // built from the new pair.
    stored.simeChanged = simeChanged;
    stored.simeDate = GfncvarShimeDateFromYM(GstrNengetsudo, GintKaishaShimebi);
    return true;
}

} // namespace Organisation::Kaisha
