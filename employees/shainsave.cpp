/*
 * Checks the employee editor's two pages and writes them to the database, with small helpers for
 * age texts, link addresses and photo files. The editor runs checkKihon or checkRenraku first and
 * saves only when no failure comes back, since saveKihon and saveRenraku do not repeat those
 * checks. Context decides the path: stored chooses between insert and update, and oldBng is the
 * key an existing row is found by, even while its number is being changed. State outside the
 * parameters is the re-pricing callback and the session globals, which a renumbering brings up to
 * date once it is committed.
 */
#include "employees/shainsave.h"
#include "core/cado.h"
#include "core/input.h"
#include "core/newcompany.h"
#include "core/password.h"
#include "core/period.h"
#include "core/schedule.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/soshiki.h"
#include "core/transaction.h"
#include "employees/shaindata.h"
#include "rules/kinmu_tables.h"
#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace ShainSave {
namespace {

// Compared as text in checkKihon and ageText, so it has to keep the yyyy/mm/dd form of the dates
// in the working copy.
const QString kOpenDate = QStringLiteral("4712/12/31");
const QString kPostalMask = QStringLiteral("___-____");

// The static inside the function is built on first use, so setRepricing works even when called
// while other globals are still being initialised. It starts as an empty function, which saveKihon
// treats as nothing to do.
Repricing &repricing()
{
    static Repricing r;
    return r;
}

// Open dates are stored as a real date, so an empty text must pass through here before it is bound
// to a date column.
QVariant dateOrOpen(const QString &text) { return CADO::dateParam(text.isEmpty() ? kOpenDate : text); }
QString postal(const QString &text) { return text.isEmpty() ? kPostalMask : text; }

// -1 when the query failed (reported by the database class): a failure is never a "no".
int count(CADO &db, const QString &sql, const QVariantList &params)
{
    ResultTable t;
    const int n = db.GfnclngGetData(sql, params, t);
    // n is the number of rows and the answer is in the first cell: a "select count(*)" that finds
    // three records returns one row holding 3, so the result is 3.
    return n < 0 ? -1 : n > 0 ? t.integer(0, 0) : 0;
}

// Judges by the number of rows and not by the cell, because the selected column is a code, whose
// value says nothing about whether it was found. Several rows still give 1, and -1 means a failed
// query.
int exists(CADO &db, const QString &sql, const QVariantList &params)
{
    ResultTable t;
    const int n = db.GfnclngGetData(sql, params, t);
    return n < 0 ? -1 : n > 0 ? 1 : 0;
}

const Failure kQueryFailed = Failure::queryFailed();

Failure tooLong(const QString &text, int bytes, const char *what, const char *field)
{
    // A text of exactly the limit passes: with 20 allowed, 20 bytes are accepted and 21 refused.
    // The empty Failure returned for a fit is the one whose failed() is false.
    if (GfnclngLenB(text) <= bytes)
        return {};
    const QString name = QString::fromUtf8(what);
    return {name + QStringLiteral("が%1バイトを超えています。").arg(bytes), name + QStringLiteral("不正"),
            QString::fromUtf8(field)};
}

// The employee's one affiliation row: from his joining date, open, or closed on his leaving date.
bool insertAffiliation(CADO &db, const GtypShainRec &w, const QString &kaishaCd, const QString &bng)
{
    // One text serves both end columns: 履歴終了日 takes it as it is, while 履歴有効日 is worked out from it
    // and the employee's closing day. For an employee who has not left it is 4712/12/31.
    const QString end = w.退職年月日.isEmpty() ? kOpenDate : w.退職年月日;
    return Schema::Row(QStringLiteral("所属履歴"))
        .set(QStringLiteral("会社コード"), kaishaCd)
        .set(QStringLiteral("社員番号"), bng)
        .set(QStringLiteral("事業所コード"), w.事業所コード)
        .set(QStringLiteral("部門コード"), w.部門コード)
        .set(QStringLiteral("部課コード"), w.部課コード)
        .set(QStringLiteral("本社支店コード"),
             GfncstrGetHonshaShitenCd(w.事業所コード, w.部門コード, w.部課コード, GdatSysDate))
        .set(QStringLiteral("履歴開始日"), CADO::dateParam(w.入社年月日))
        .set(QStringLiteral("履歴終了日"), CADO::dateParam(end))
        .set(QStringLiteral("履歴有効日"), CADO::dateParam(Soshiki::effectiveEnd(end, w.締日)))
        .set(QStringLiteral("休職開始年月度"), QStringLiteral("471212"))
        .set(QStringLiteral("休職開始日"), CADO::dateParam(kOpenDate))
        .insert(db);
}

// Writes the columns of the basic page and fills the contact columns with blanks, whatever the
// working copy holds for them. Those values reach the row only through saveRenraku, which updates
// and therefore needs this row first.
bool insertEmployee(CADO &db, const GtypShainRec &w, const QString &kaishaCd, const QString &passwordHash)
{
    // The weekday pattern supplies the starting times for 一括出勤時刻 and 一括退勤時刻. An unknown code falls
    // back to the first pattern of the table, and without that one too both times are stored
    // empty.
    const KinmuTaikei *pattern = KinmuTaikeiTable::find(w.平日勤務体系コード);
    if (!pattern)
        pattern = KinmuTaikeiTable::at(0);
    const QString e;
    // Stands for "nothing chosen" in the option columns, where 0 is already a choice; checkKihon
    // reads 退職理由 the same way.
    const int none = -1;
    Schema::Row r(QStringLiteral("社員一覧"));
    // The two sort keys 社員一覧表示順1 and 社員一覧表示順2 start at 0 and 1, which are Shozoku and Number, the
    // same pair as the defaults of ShainList::SortChoice. Change them together.
    const std::initializer_list<std::pair<const char *, QVariant>> values = {
        {"会社コード", kaishaCd}, {"社員番号", w.社員番号}, {"名字", w.名字}, {"名前", w.名前},
        {"名字ｶﾅ", w.名字ｶﾅ}, {"名前ｶﾅ", w.名前ｶﾅ}, {"写真", GfncstrLeftB(w.写真, 200)},
        {"生年月日", dateOrOpen(w.生年月日)}, {"入社年月日", CADO::dateParam(w.入社年月日)},
        {"退職年月日", dateOrOpen(w.退職年月日)}, {"退職理由", w.退職理由}, {"性別", w.性別}, {"配偶者", w.配偶者},
        {"血液型", w.血液型}, {"締日", w.締日}, {"休日パターンコード", w.休日パターンコード},
        {"平日勤務体系コード", w.平日勤務体系コード}, {"休日勤務体系コード", w.休日勤務体系コード},
        {"学歴種別", w.学歴種別}, {"卒退年月", w.卒退年月}, {"卒退区分", w.卒退区分}, {"最終学歴", w.最終学歴},
        {"学部", w.学部}, {"学科", w.学科}, {"郵便番号", kPostalMask}, {"住所", e}, {"世帯主", e},
        {"本人との関係", none}, {"電話", e}, {"内線番号", e}, {"携帯電話", e}, {"FAX", e}, {"メール", e},
        {"ホームページ", e}, {"通勤手段", none}, {"最寄り駅", e}, {"通勤時間", 0}, {"本籍地郵便番号", kPostalMask},
        {"本籍地住所", e}, {"緊急連絡先郵便番号", kPostalMask}, {"緊急連絡先住所", e}, {"緊急連絡先世帯主", e},
        {"緊急連絡先本人との関係", none}, {"緊急連絡先電話", e}, {"保証人郵便番号", kPostalMask}, {"保証人住所", e},
        {"保証人氏名", e}, {"保証人本人との関係", none}, {"保証人電話", e}, {"役職コード", w.役職コード},
        {"権限コード", w.権限コード}, {"時間単価", w.時間単価}, {"パスワード", passwordHash},
        {"時間間隔", 15}, {"一括出勤時刻", pattern ? pattern->所定出勤時刻.text : e},
        {"一括退勤時刻", pattern ? pattern->所定退勤時刻.text : e}, {"勤務表履歴期間", QStringLiteral(" 6")},
        {"休出振出一覧期間", QStringLiteral(" 2")}, {"作業表履歴期間", QStringLiteral(" 6")},
        {"作業表履歴表示順", 1}, {"作業表履歴昇降区分", 0}, {"勤務表一覧表示順", 0}, {"勤務表一覧昇降区分", 0},
        {"作業表一覧表示順1", 2}, {"作業表一覧昇降区分1", 0}, {"作業表一覧表示順2", 4}, {"作業表一覧昇降区分2", 0},
        {"作業一覧表示順1", 1}, {"作業一覧昇降区分1", 0}, {"作業一覧表示順2", 2}, {"作業一覧昇降区分2", 0},
        {"社員一覧表示順1", 0}, {"社員一覧昇降区分1", 0}, {"社員一覧表示順2", 1}, {"社員一覧昇降区分2", 0},
        {"テキスト出力項目区切り", 0}, {"テキスト出力時間区切り", 0}};
    for (const auto &[column, value] : values)
        r.set(QString::fromUtf8(column), value);
    return r.insert(db);
}

// The set part writes the new number while the where part looks for c.oldBng, so one statement
// both finds and renumbers the row. Values are bound by position: a column added to the text needs
// its value at the same place in the list. Password and contact columns are left as they are.
bool updateEmployee(CADO &db, const GtypShainRec &w, const Context &c)
{
    return db.executeOne(
        QStringLiteral("update 社員一覧 set 社員番号 = ?, 名字 = ?, 名前 = ?, 名字ｶﾅ = ?, 名前ｶﾅ = ?, 写真 = ?,"
                       " 生年月日 = ?, 入社年月日 = ?, 退職年月日 = ?, 退職理由 = ?, 性別 = ?, 配偶者 = ?, 血液型 = ?,"
                       " 締日 = ?, 休日パターンコード = ?, 平日勤務体系コード = ?, 休日勤務体系コード = ?, 学歴種別 = ?,"
                       " 卒退年月 = ?, 卒退区分 = ?, 最終学歴 = ?, 学部 = ?, 学科 = ?, 役職コード = ?, 権限コード = ?,"
                       " 時間単価 = ? where 会社コード = ? and 社員番号 = ?"),
        {w.社員番号, w.名字, w.名前, w.名字ｶﾅ, w.名前ｶﾅ, w.写真, dateOrOpen(w.生年月日), CADO::dateParam(w.入社年月日),
         dateOrOpen(w.退職年月日), w.退職理由, w.性別, w.配偶者, w.血液型, w.締日, w.休日パターンコード,
         w.平日勤務体系コード, w.休日勤務体系コード, w.学歴種別, w.卒退年月, w.卒退区分, w.最終学歴, w.学部, w.学科,
         w.役職コード, w.権限コード, w.時間単価, c.kaishaCd, c.oldBng});
}

} // namespace

// Replaces the callback set before; passing an empty function switches the re-pricing step off.
void setRepricing(Repricing r) { repricing() = std::move(r); }

// The first failure ends the check, so the order here is the order in which the user meets the
// messages. Tests on the working copy alone come first, and the database is asked only once they
// have passed.
Failure checkKihon(CADO &db, const GtypShainRec &w, const Context &c, const QString &password,
                   const QString &passwordAgain)
{
    if (w.社員番号.isEmpty())
        return {QStringLiteral("社員番号が未入力です。"), QStringLiteral("社員番号未入力"), QStringLiteral("txtShainBng")};
    if (w.名字.isEmpty())
        return {QStringLiteral("名字が未入力です。"), QStringLiteral("名字未入力"), QStringLiteral("txtMyoji")};
    for (const Failure &f : {tooLong(w.名字, 20, "名字", "txtMyoji"), tooLong(w.名前, 20, "名前", "txtName")})
        if (f.failed())
            return f;
    if (w.名字ｶﾅ.isEmpty())
        return {QStringLiteral("名字ｶﾅが未入力です。"), QStringLiteral("名字ｶﾅ未入力"), QStringLiteral("txtMyojiKana")};
    for (const Failure &f : {tooLong(w.名字ｶﾅ, 20, "名字ｶﾅ", "txtMyojiKana"), tooLong(w.名前ｶﾅ, 20, "名前ｶﾅ", "txtNameKana")})
        if (f.failed())
            return f;
    if (w.生年月日.isEmpty())
        return {QStringLiteral("生年月日が未入力です。"), QStringLiteral("生年月日未入力"), QStringLiteral("txtSeinenGappi")};
    if (w.入社年月日.isEmpty())
        return {QStringLiteral("入社年月日が未入力です。"), QStringLiteral("入社年月日未入力"), QStringLiteral("txtNyusha")};
    // A text that is no date would reach the database as no date at all.
    for (const auto &[date, name, field] : {std::tuple{&w.生年月日, "生年月日", "txtSeinenGappi"},
                                            std::tuple{&w.入社年月日, "入社年月日", "txtNyusha"},
                                            std::tuple{&w.退職年月日, "退職年月日", "txtTaishoku"}})
        if (!date->isEmpty() && *date != kOpenDate && !GfncblnDateCheck(*date))
            return {QString::fromUtf8(name) + QStringLiteral("が不正です。"), QString::fromUtf8(name) + QStringLiteral("不正"),
                    QString::fromUtf8(field)};
    // Reason 0 counts as chosen; only a negative value means that no reason was given.
    if (w.退職理由 >= 0 && w.退職年月日.isEmpty())
        return {QStringLiteral("退職年月日が未入力です。"), QStringLiteral("退職年月日未入力"),
                QStringLiteral("cmbTaishokuRiyuu")};
    if (const Failure f = tooLong(w.最終学歴, 100, "最終学歴", "txtGakureki"); f.failed())
        return f;
    const int same = c.stored ? 0
                              : count(db, QStringLiteral("select count(*) from 社員一覧 where 会社コード = ? and 社員番号 = ?"),
                                      {c.kaishaCd, w.社員番号});
    // The failure value has to be tested before the "> 0" below, or a query that failed would pass
    // as "no duplicate". The later queries keep the same order.
    if (same < 0)
        return kQueryFailed;
    if (same > 0)
        return {QStringLiteral("社員番号「") + w.社員番号 + QStringLiteral("」は既に存在します。"),
                QStringLiteral("社員番号重複"), QStringLiteral("txtShainBng")};
    // The user's own number is left out of the login test, because he is logged in himself and his
    // row in 排他制御 would refuse the change.
    const bool renumbered = c.stored && w.社員番号 != c.oldBng;
    const int loggedIn = renumbered && c.oldBng != c.me
                             ? count(db, QStringLiteral("select count(*) from 排他制御 where 会社コード = ? and 使用社員番号 = ?"),
                                     {c.kaishaCd, c.oldBng})
                             : 0;
    if (loggedIn < 0)
        return kQueryFailed;
    if (loggedIn > 0)
        return {QStringLiteral("社員番号はログイン中のため、変更できません。"), QStringLiteral("社員番号変更不可"),
                QStringLiteral("txtShainBng")};
    if (renumbered) {
        const QString holder = ShainData::sheetHolder(db, c.kaishaCd, c.oldBng, c.me);
        // A name in holder is the person shown in the message; an empty one lets the change of
        // number go on.
        if (!holder.isEmpty())
            return {QStringLiteral("「") + holder + QStringLiteral("」が使用中のため、社員番号を変更できません。"),
                    QStringLiteral("社員番号変更不可"), QStringLiteral("txtShainBng")};
    }
    // The units must hang together: a department of the office, a section of both.
    const int bumon = exists(db, QStringLiteral("select 部門コード from 部門一覧 where 会社コード = ? and 事業所コード = ? and 部門コード = ?"),
                             {c.kaishaCd, w.事業所コード, w.部門コード});
    if (bumon < 0)
        return kQueryFailed;
    if (bumon == 0)
        return {QStringLiteral("部門が事業所に属していません。"), QStringLiteral("所属不正"), QStringLiteral("cmbBumon")};
    // Asks with all three codes, because a section is identified only within its department:
    // section 01 of department A does not pass for department B. The department was tested before
    // it, so a wrong department is reported on its own control.
    const int buka = exists(db, QStringLiteral("select 部課コード from 部課一覧 where 会社コード = ? and 事業所コード = ?"
                                               " and 部門コード = ? and 部課コード = ?"),
                            {c.kaishaCd, w.事業所コード, w.部門コード, w.部課コード});
    if (buka < 0)
        return kQueryFailed;
    if (buka == 0)
        return {QStringLiteral("部課が部門に属していません。"), QStringLiteral("所属不正"), QStringLiteral("cmbBuka")};
    // Rights are given by those who keep the masters, and nobody gives them to himself.
    if (w.権限コード != (c.stored ? c.oldKengenCd : QString())) {
        // Tested before masterRight, so even a user who may update master data is stopped on his
        // own record. For a new employee the old code counts as empty: giving any rights code
        // needs masterRight, leaving it empty does not.
        if (c.stored && c.oldBng == c.me)
            return {QStringLiteral("自分自身の権限は変更できません。"), QStringLiteral("権限不足"), QStringLiteral("cmbKengen")};
        if (!c.masterRight)
            return {QStringLiteral("権限を変更する権限がありません。"), QStringLiteral("権限不足"), QStringLiteral("cmbKengen")};
    }
    // Only a new employee brings a password; the update of a stored one does not write that
    // column.
    if (!c.stored) {
        if (password.isEmpty())
            return {QStringLiteral("パスワードが未入力です。"), QStringLiteral("パスワード未入力"), QStringLiteral("txtPassword")};
        if (password != passwordAgain)
            return {QStringLiteral("パスワードが一致しません。"), QStringLiteral("パスワード不一致"),
                    QStringLiteral("txtPasswordKakunin")};
    }
    return {};
}

// Looks at lengths alone and needs no database, so a failure from here always carries a message
// and a control to focus.
Failure checkRenraku(const GtypShainRec &w)
{
    for (const Failure &f : {tooLong(w.住所, 200, "住所", "txtJuusho"), tooLong(w.世帯主, 40, "世帯主", "txtSetaiNusi"),
                             tooLong(w.最寄り駅, 40, "最寄駅", "txtMoyoriEki"),
                             tooLong(w.本籍地住所, 200, "本籍地住所", "txtHonsekiJuusho"),
                             tooLong(w.緊急連絡先住所, 200, "緊急連絡先", "txtKinkyuJuusho"),
                             tooLong(w.緊急連絡先世帯主, 40, "緊急連絡先世帯主", "txtKinkyuSetaiNusi"),
                             tooLong(w.保証人住所, 200, "保証人住所", "txtHoshouJuusho"),
                             tooLong(w.保証人氏名, 40, "保証人氏名", "txtHoshouName")})
        if (f.failed())
            return f;
    return {};
}

bool saveKihon(CADO &db, const GtypShainRec &w, const Context &c, const QString &password)
{
    // Every "return false" below leaves before commit, which is what drops the steps already done.
    Transaction tx(db);
    if (!tx.isOpen())
        return false;
    // A stored employee's affiliation is written under his old number although his row already has
    // the new one. Changing 100 to 200 makes the employee row 200, writes the affiliation under
    // 100, and leaves it to MsubChangeShainBng to carry 100 to 200 with the other tables.
    const QString key = c.stored ? c.oldBng : w.社員番号;
    if (!c.stored) {
        // A failed hash would store the empty entry: nothing is written then.
        const QString hash = hashPassword(password);
        if (hash.isEmpty()) {
            showHashFailure();
            return false;
        }
        if (!insertEmployee(db, w, c.kaishaCd, hash))
            return false;
    } else if (!updateEmployee(db, w, c)
               || !db.GfncblnExecute(QStringLiteral("delete from 所属履歴 where 会社コード = ? and 社員番号 = ?"),
                                     {c.kaishaCd, c.oldBng}, false)) {
        return false;
    }
    // The stored employee's affiliation rows were all deleted just before, so this insert leaves
    // him with exactly one.
    if (!insertAffiliation(db, w, c.kaishaCd, key))
        return false;
    if (c.stored && w.社員番号 != c.oldBng && !MsubChangeShainBng(db, c.kaishaCd, c.oldBng, w.社員番号))
        return false;
    if (!c.stored && !NewCompany::GsubInsertShainShoki(w.社員番号))
        return false;
    // Comes after the renumbering because it looks for the work records under the new number. It
    // runs on each save, whether or not 時間単価 has changed.
    if (repricing() && !repricing()(db, w.社員番号, GstrNengetsudo, w.時間単価))
        return false;
    // Inside a caller's transaction this commit is not final: a later rollback would leave the
    // session with a number that no row has.
    const bool outermost = !tx.isNested();
    if (!tx.commit())
        return false;
    if (outermost) {
        // Must come before the name test below. When user 100 becomes 200, GstrShainBng is 200
        // after this call and the test matches; the other way round, 200 would be compared with
        // 100 and his name would stay old.
        followNumber(c.oldBng, w.社員番号);
        // The user's own record: the session names him as the next login would (the
        // exclusive-use rows he takes, the captions), not as he was when he logged in.
        if (w.社員番号 == GstrShainBng)
            GstrShainName = w.名字 + QStringLiteral("　") + w.名前;
    }
    return true;
}

void followNumber(const QString &oldBng, const QString &newBng)
{
    // An empty old number belongs to an employee who was not stored before; without this test it
    // would match a session number that is itself empty.
    if (oldBng.isEmpty() || oldBng == newBng)
        return;
    if (oldBng == GstrShainBng)
        GstrShainBng = newBng;
    // Tested separately from the number above, since the user can be his own representative and
    // both then have to change.
    if (oldBng == GstrDaihyosha)
        GstrDaihyosha = newBng;
}

// Finds the row by c.oldBng, so after a saveKihon that inserted or renumbered the employee the
// context must already hold the new number. The values follow the order of the columns in the
// text.
bool saveRenraku(CADO &db, const GtypShainRec &w, const Context &c)
{
    return db.executeOne(
        QStringLiteral("update 社員一覧 set 郵便番号 = ?, 住所 = ?, 世帯主 = ?, 本人との関係 = ?, 電話 = ?, 内線番号 = ?,"
                       " 携帯電話 = ?, FAX = ?, メール = ?, ホームページ = ?, 通勤手段 = ?, 最寄り駅 = ?, 通勤時間 = ?,"
                       " 本籍地郵便番号 = ?, 本籍地住所 = ?, 緊急連絡先郵便番号 = ?, 緊急連絡先住所 = ?,"
                       " 緊急連絡先世帯主 = ?, 緊急連絡先本人との関係 = ?, 緊急連絡先電話 = ?, 保証人郵便番号 = ?,"
                       " 保証人住所 = ?, 保証人氏名 = ?, 保証人本人との関係 = ?, 保証人電話 = ?"
                       " where 会社コード = ? and 社員番号 = ?"),
        {postal(w.郵便番号), w.住所, w.世帯主, w.本人との関係, w.電話, w.内線番号, w.携帯電話, w.FAX, w.メール,
         w.ホームページ, w.通勤手段, w.最寄り駅, w.通勤時間, postal(w.本籍地郵便番号), w.本籍地住所,
         postal(w.緊急連絡先郵便番号), w.緊急連絡先住所, w.緊急連絡先世帯主, w.緊急連絡先本人との関係, w.緊急連絡先電話,
         postal(w.保証人郵便番号), w.保証人住所, w.保証人氏名, w.保証人本人との関係, w.保証人電話, c.kaishaCd, c.oldBng});
}

QString ageText(const QString &date, const QString &reference, const QString &unit)
{
    // The open date is a valid date and would otherwise give an age of thousands of years below
    // zero.
    if (date.isEmpty() || date == kOpenDate || !GfncblnDateCheck(date))
        return {};
    const QDate from = CADO::dateParam(date).toDate();
    const QDate to = CADO::dateParam(reference).toDate();
    // The reference date has not been through GfncblnDateCheck, so this is where an unusable one
    // is caught.
    if (!from.isValid() || !to.isValid())
        return {};
    const int months = GfnclngMonthDiff(from, to);
    // 431 months give 35 and 11, 36 months give 3 and 0. Division cuts towards zero, so for a
    // later date both parts are negative: -13 months give -1 and -1.
    return QString::number(months / 12) + unit + GfncstrSpace2(months % 12) + QStringLiteral("ヶ月");
}

QUrl homePageUrl(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    QUrl url(t.contains(QStringLiteral("://")) ? t : QStringLiteral("http://") + t, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) || url.host().isEmpty())
        return {};
    return url;
}

QUrl mailUrl(const QString &text)
{
    QString t = text.trimmed();
    // The prefix goes first because the test below refuses a colon; 7 is the length of "mailto:".
    if (t.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive))
        t = t.mid(7);
    // One address: no second scheme, no header part, no spaces.
    if (t.isEmpty() || !t.contains(u'@') || t.contains(u'?') || t.contains(u':') || t.contains(u' ') || t.contains(u'/'))
        return {};
    // Put together from scheme and path, so the typed text is taken as the path and cannot supply
    // a scheme of its own.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(t);
    return url.isValid() ? url : QUrl();
}

QString photoPath(const QString &folder, const QString &name)
{
    // The leading backslash and the colon are tested by hand because isAbsolutePath follows the
    // platform, and elsewhere than on Windows a drive letter is an ordinary name.
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.startsWith(u'\\') || name.contains(u':'))
        return {};
    // Backslashes become slashes before cleanPath, so that "..\" is resolved like "../" on each
    // platform.
    const QString relative = QString(name).replace(u'\\', u'/');
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir::cleanPath(base + u'/' + relative);
    // The slash after base matters: with the folder /data/photo, the name "../photo2/a.jpg"
    // becomes /data/photo2/a.jpg, which starts with the folder's text but lies outside it.
    if (!path.startsWith(base + u'/'))
        return {};
    // A symbolic link inside the folder may lead out of it: the file as it really lies decides.
    const QString real = QFileInfo(path).canonicalFilePath();
    // The folder is resolved too, since it may be reached through a link itself and would then
    // never match the file's real path. A file that does not exist has an empty real path and is
    // judged by the text test alone.
    const QString realBase = QFileInfo(base).canonicalFilePath();
    if (!real.isEmpty() && (realBase.isEmpty() || !real.startsWith(realBase + u'/')))
        return {};
    return path;
}

QString photoCopyName(const QString &folder, const QString &fileName)
{
    const QFileInfo f(fileName);
    // The stem runs to the last dot, so "a.b.jpg" becomes "a.b_2.jpg"; a name without an extension
    // gets the number at its end and no dot.
    const QString stem = f.completeBaseName(), suffix = f.suffix().isEmpty() ? QString() : u'.' + f.suffix();
    QString name = f.fileName();
    // The first round tests the unchanged name, which is kept when it is free. Nothing is created
    // here, so the name is known to be free only at the moment of the call.
    for (int n = 2; QFileInfo::exists(QDir(folder).filePath(name)); ++n)
        name = stem + QStringLiteral("_%1").arg(n) + suffix;
    return name;
}

} // namespace ShainSave
