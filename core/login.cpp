/*
 * Logs an employee in and fills the session globals the rest of the program reads. tryLogin checks
 * the entries, opens and upgrades the database, then either creates a new company or checks the
 * employee's password. After that it loads the company, derives the current month key, looks up
 * the employee's posting and sets his rights. The steps build on each other through globals, so
 * their order matters. A refusal returns at once with the field to focus, and globals set up to
 * then keep their new values.
 */
#include "core/login.h"
#include "core/clock.h"
#include "core/dbsetup.h"
#include "core/haita.h"
#include "core/menudata.h"
#include "core/msgbox.h"
#include "core/newcompany.h"
#include "core/password.h"
#include "core/period.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/soshiki.h"

namespace Login {
namespace {

// A function-local static is built on first use, so a loader can be registered even during static
// initialisation.
std::function<void()> &rulesLoader()
{
    static std::function<void()> f;
    return f;
}

// Without a text no message is shown here; only the failure outcome is built.
Outcome fail(Focus focus, const QString &text = {}, const QString &title = {})
{
    if (!text.isEmpty()) {
        MsgBox::resetPointer();
        MsgBox::warn(text, title);
    }
    return Outcome{false, focus, FirstScreen::None};
}

const QString kShainFusei = QStringLiteral("社員番号不正");
const QString kPasswordFusei = QStringLiteral("パスワード不正");

// The employee's row: his session values, or a failure outcome.
bool readEmployee(const Fields &f, Outcome &failure)
{
    ResultTable t;
    const int n = GobjCADO->GfnclngGetData(
        QStringLiteral("select 名字, 名前, 締日, 休日パターンコード, パスワード, 時間間隔, 一括出勤時刻, 一括退勤時刻,"
                       " 勤務表履歴期間, 休出振出一覧期間, 作業表履歴期間 from 社員一覧 where 会社コード = ? and 社員番号 = ?"),
        {f.kaishaCd, f.shainBng}, t);
    if (n < 0) {
        failure = fail(Focus::None);
        return false;
    }
    if (n == 0) {
        failure = fail(Focus::ShainBng, QStringLiteral("存在しない社員番号が入力されています。"), kShainFusei);
        return false;
    }
    // A missing (null) password matches no entry; the empty one matches the empty entry.
    if (t.isNull(4, 0) || !checkPassword(t.text(4, 0), f.password)) {
        failure = fail(Focus::Password, QStringLiteral("パスワードが異なります。"), kPasswordFusei);
        return false;
    }
    // Reached only after the password matched, so f.password is the right text to hash. An empty
    // stored password stays as it is.
    if (!t.text(4, 0).isEmpty() && !isPasswordHash(t.text(4, 0))) {
        // Best effort: a failure leaves the clear entry, which still logs in, for the next time.
        // A failed hash is said and writes nothing: an empty entry would lock him out.
        const QString hash = hashPassword(f.password);
        if (hash.isEmpty())
            showHashFailure();
        else
            GobjCADO->GfncblnExecute(QStringLiteral("update 社員一覧 set パスワード = ? where 会社コード = ? and 社員番号 = ?"),
                                     {hash, f.kaishaCd, f.shainBng}, true);
    }
    // Column numbers follow the select list, where 4 is the password; a column inserted there
    // shifts those after it. These globals are set only once the password has matched.
    GstrShainName = t.text(0, 0) + QStringLiteral("　") + t.text(1, 0);
    GintShimebi = t.integer(2, 0);
    GstrKyujitsuPatternCd = t.text(3, 0);
    GintJikanKankaku = t.integer(5, 0);
    GstrIkkatsuShukkin = t.text(6, 0);
    GstrIkkatsuTaikin = t.text(7, 0);
    GstrKinmuRirekiKikan = t.text(8, 0);
    GstrKyushutsuIchiranKikan = t.text(9, 0);
    GstrSagyoRirekiKikan = t.text(10, 0);
    return true;
}

} // namespace

QStringList splitCommandLine(const QString &line)
{
    QStringList fields = line.split(u'\t');
    // "A TAB B TAB" splits into A, B and an empty piece, which is dropped, leaving two fields.
    fields.removeLast(); // the text after the last TAB (all of it when there is no TAB)
    return fields;
}

QStringList argumentFields(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return {};
    // A single argument is taken as a whole line and must bring its own closing TAB. Several are
    // joined with one added at the end, or the last of them would be dropped as trailing text.
    return splitCommandLine(arguments.size() == 1 ? arguments.first() : arguments.join(u'\t') + u'\t');
}

void setWorkRulesLoader(std::function<void()> loader) { rulesLoader() = std::move(loader); }

void reportUnexpectedError(int number, const QString &source, const QString &description)
{
    MsgBox::resetPointer();
    MsgBox::show(QStringLiteral("ｴﾗｰ番号 ") + QString::number(number) + u'\r' + source
                     + QStringLiteral(" でｴﾗｰが発生しました。") + u'\r' + description,
                 QStringLiteral("ｴﾗｰ"), MsgBox::Warning);
}

Outcome tryLogin(const Fields &f, const std::function<void()> &working)
{
    GstrKaishaCd = f.kaishaCd;
    GstrShainBng = f.shainBng;
    GstrConnect = f.connect;
    if (f.kaishaCd.isEmpty())
        return fail(Focus::KaishaCd, QStringLiteral("会社コードが未入力です。"), QStringLiteral("会社コード未入力"));
    if (f.shainBng.isEmpty())
        return fail(Focus::ShainBng, QStringLiteral("社員番号が未入力です。"), QStringLiteral("社員番号未入力"));
    // A copy, because the global may be switched on further down. Only a new company demands a
    // password here; an existing employee's may be empty.
    const bool shinki = GblnKaishaShinki;
    if (shinki && f.password.isEmpty())
        return fail(Focus::Password, QStringLiteral("パスワードが未入力です。"), QStringLiteral("パスワード未入力"));
    if (shinki && f.password != f.passwordAgain)
        return fail(Focus::PasswordAgain, QStringLiteral("確認用パスワードが異なります。"), kPasswordFusei);

    GblnAccess = CADO::isEmbeddedPath(f.connect);
    GstrDateKugiri = GblnAccess ? QStringLiteral("#") : QStringLiteral("'");
    // Destroys the old connection object before the new one is built; the assignment alone would
    // build the new one first.
    GobjCADO.reset();
    GobjCADO = std::make_unique<CADO>();
    GobjCADO->GstrDB = f.connect;
    GobjCADO->GfncblnConnection(true);
    if (!GobjCADO->GfncblnConnection() || !DbSetup::upgrade(*GobjCADO, true))
        return fail(Focus::None);

    GdatSysDate = Clock::today();
    GblnReLogin = false;
    GblnKaishaChange = false;

    // A database without a company, on the first start with it, leads to its first company as
    // the embedded default does at start-up: no employee can be found there.
    if (!shinki && MenuData::companyCount(*GobjCADO) == 0) {
        // With the flag on, the next attempt takes the new-company path and asks for the password
        // and its confirmation.
        GblnKaishaShinki = true;
        Outcome first = fail(Focus::KaishaCd);
        first.newCompany = true;
        return first;
    }
    if (shinki) {
        if (!NewCompany::MfncblnMakeKaisha(f.password, working))
            return fail(Focus::None);
    } else {
        Outcome failure;
        if (!readEmployee(f, failure))
            return failure;
    }

    // Both paths meet here: a company just created is read back the same way as an existing one.
    if (!GsubGetKaisha()) {
        reportUnexpectedError(1, QStringLiteral("ログイン"), QStringLiteral("会社「") + f.kaishaCd
                                                              + QStringLiteral("」の会社情報を読み込めません。"));
        return fail(Focus::None);
    }
    GstrNengetsudo = GfncvarGetNengetsudo(GintShimebi, GdatSysDate.year(), GdatSysDate.month(), GdatSysDate.day());
    const QString shimeDate = GfncvarShimeDateFromYM(GstrNengetsudo, GintShimebi);

    // The full-width blank marks "no posting found". If 事業所 still holds it after the lookup for
    // shimeDate, the login is refused.
    GstrJigyoshoCd = GstrBumonCd = GstrBukaCd = QStringLiteral("　");
    GfnclngGetShozoku(f.shainBng, shimeDate, GstrJigyoshoCd, GstrBumonCd, GstrBukaCd);
    if (GstrJigyoshoCd == QStringLiteral("　"))
        return fail(Focus::ShainBng, QStringLiteral("退職者の社員番号です。"), kShainFusei);

    // No refusal follows from here on, so only a successful login replaces the saved entries.
    Settings::savePreLogin(f.kaishaCd, f.shainBng, QStringLiteral("1"), f.connect);
    GsubDeleteHaita(QString());
    GstrTitle = productTitle();

    if (rulesLoader())
        rulesLoader()();
    GsubGetKengen();
    // Must follow GsubGetKengen, so that the representative's full rights have the last word.
    if (GstrDaihyosha == GstrShainBng) {
        GintKojinKoushin = 4;
        GintKojinSansho = 4;
        GblnMasterKoushin = true;
    }

    Outcome ok{true, Focus::None, FirstScreen::MainMenu};
    // Without the right to view others he skips the main menu and opens the timesheet, with
    // himself and the current month as target. The representative, set to 4 above, does not come
    // here.
    if (GintKojinSansho == 0) {
        ok.first = FirstScreen::Timesheet;
        GstrTargetNengetsudo = GstrNengetsudo;
        GintTargetShimebi = GintShimebi;
        GstrTargetShainBng = GstrShainBng;
    }
    return ok;
}

} // namespace Login
