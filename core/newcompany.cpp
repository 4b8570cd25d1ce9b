/*
 * Creates a company by copying the rows stored under the template code kTemplate to the session's
 * company code and by writing the rows specific to it: the company, its organisation and its
 * representative. MfncblnMakeKaisha runs these steps in one transaction, and Kept carries the
 * patterns found while copying into the employee row and then into the session. GstrKaishaCd,
 * GstrShainBng and GdatSysDate must be set beforehand, because the new rows take their keys and
 * dates from them. GsubInsertShainShoki repeats only the last copying step, for a single employee.
 */
#include "core/newcompany.h"
#include "core/msgbox.h"
#include "core/password.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/soshiki.h"
#include <utility>

namespace NewCompany {
namespace {

// Stands for "no end" in the validity periods and also fills dates not known yet, such as the
// representative's birth and retirement dates. The leave month "471212" written below is the same
// point in time as a month key.
const QDate kOpenEnd(4712, 12, 31);
const QString kPostalMask = QStringLiteral("___-____");

using Pairs = std::initializer_list<std::pair<const char *, QVariant>>;

// Each pair adds one column, one question mark and one parameter in the same pass, so the three
// stay aligned. Values are bound, but table and column names go into the statement as they are and
// must come from the code.
bool insert(const QString &table, Pairs values)
{
    QStringList cols, marks;
    QVariantList params;
    for (const auto &[col, v] : values) {
        cols << QString::fromUtf8(col);
        marks << QStringLiteral("?");
        params << v;
    }
    return GobjCADO->GfncblnExecute(QStringLiteral("insert into ") + table + QStringLiteral(" (") + cols.join(u',')
                                        + QStringLiteral(") values (") + marks.join(u',') + u')',
                                    params, false);
}

// Copies the rows that match where (template values) with the leading key columns replaced.
// False when the read or an insert failed; read receives the rows read.
bool copyRows(const QString &table, const QString &where, const QVariantList &whereParams,
              const QVariantList &newKeys, QList<QVariantList> *read = nullptr)
{
    // A table unknown to the schema counts as copied, with read left empty; callers have to cope
    // with having no rows.
    const Schema::Table *def = Schema::find(table);
    if (!def)
        return true; // the table is not part of this installation yet
    ResultTable t;
    const int n = GobjCADO->GfnclngGetData(QStringLiteral("select * from ") + table + QStringLiteral(" where ") + where,
                                           whereParams, t);
    if (n < 0)
        return false;
    // The database is at the declared schema (opening it saw to that), so the columns read are the
    // declared ones in order.
    if (n > 0 && t.fieldUBound() + 1 != def->columns.size()) {
        MsgBox::warn(QStringLiteral("「") + table + QStringLiteral("」の列がプログラムと合いません。"), QStringLiteral("ｴﾗｰ"));
        return false;
    }
    // The statement is built from the declared columns, while the values below come in the order
    // "select *" returned them. The column check above guards this pairing in number only.
    const QString stmt = Schema::insertStatement(*def);
    for (int r = 0; r < n; ++r) {
        // newKeys replaces columns from the left: {code} changes column 0 alone, {company,
        // employee} changes columns 0 and 1, and the rest is copied. This works only for tables
        // whose key columns stand first in that order.
        QVariantList row;
        for (int c = 0; c <= t.fieldUBound(); ++c)
            row << (c < newKeys.size() ? newKeys.at(c) : t(c, r));
        // read receives the source row with the template's keys still in it, before the insert is
        // tried.
        if (read) {
            read->append(QVariantList());
            for (int c = 0; c <= t.fieldUBound(); ++c)
                read->last().append(t(c, r));
        }
        if (!GobjCADO->GfncblnExecute(stmt, row, false))
            return false;
    }
    return true;
}

// The settings a company starts with, in the order of their 会社一覧 columns (年度末月 to 時間表示).
struct Defaults
{
    int nendoMatsu, shimebi, yukyuFuyo, hanYukyuFuyo, ninGetsuNissu, sagyoMax, kingakuKeta, kingakuHoho, jikanHyoji;
};
// The values are assigned by position, so a new member of Defaults needs its value at the same
// place here. Both the session and the 会社一覧 row take their settings from this one constant, which
// keeps them equal.
constexpr Defaults kDefaults{3, 31, 20, 10, 22, 30, 1, 0, 2};

// Has to run before writeRepresentative, which takes the employee's closing day from
// GintKaishaShimebi.
void setCompanySettings()
{
    GstrKaishaName.clear();
    GstrKaishaKana.clear();
    GstrDaihyosha = GstrShainBng;
    GintNendoMatsu = kDefaults.nendoMatsu;
    GintKaishaShimebi = kDefaults.shimebi;
    GintYukyuFuyo = kDefaults.yukyuFuyo;
    GintHanYukyuFuyo = kDefaults.hanYukyuFuyo;
    GintNinGetsuNissu = kDefaults.ninGetsuNissu;
    GintSagyoMax = kDefaults.sagyoMax;
    GintKingakuKeta = kDefaults.kingakuKeta;
    GintKingakuHoho = kDefaults.kingakuHoho;
    GintJikanHyoji = kDefaults.jikanHyoji;
}

// The placeholder office, department and section of the company, then its head office.
bool writeOrganisation(const QString &code)
{
    const QString e;
    // The head office is written only once the placeholders are in. Its code "01" is the one the
    // representative's affiliation row names, so the two must be changed together.
    return Soshiki::insertCompanyPlaceholders(*GobjCADO, code, QDate(1900, 1, 1), kOpenEnd, kOpenEnd,
                                              QStringLiteral("01"))
           && insert(QStringLiteral("本社支店一覧"),
                     {{"会社コード", code}, {"本社支店コード", QStringLiteral("01")}, {"本社支店名称", QStringLiteral("本社")},
                      {"本社支店名称ｶﾅ", QStringLiteral("ﾎﾝｼｬ")}, {"本社支店略称", QStringLiteral("本")},
                      {"代表者", GstrShainBng}, {"郵便番号", kPostalMask}, {"住所", e}, {"電話代表", e},
                      {"設置開始日", GdatSysDate}, {"設置終了日", kOpenEnd}, {"設置有効日", kOpenEnd}});
}

// What the copied masters supply for the representative: the pattern codes and the regular start
// and end times. The members stay empty when the template has no rows to take them from.
struct Kept
{
    QString kinmuTaikei, kyujitsuTaikei, start, end, kyujitsuPattern;
};

// The first workday pattern for workdays and the first holiday pattern for holiday work; without
// a holiday pattern the workday one serves both, and without a workday one the first row.
void keepPatterns(const QList<QVariantList> &rows, Kept &kept)
{
    // rows must not be empty, since the fallback below takes its first element. Having rows also
    // means that the schema knows the table, so the result of find can be dereferenced.
    const Schema::Table &t = *Schema::find(QStringLiteral("勤務体系一覧"));
    const int code = t.indexOf(QStringLiteral("勤務体系コード")), kind = t.indexOf(QStringLiteral("出勤区分"));
    const QVariantList *weekday = nullptr, *holiday = nullptr;
    // The first match of each kind wins: with 出勤区分 0, 1, 0 the first row serves workdays and the
    // second holidays. The pointers refer into rows, which must not change while they are in use.
    for (const QVariantList &r : rows) {
        const bool isHoliday = r.at(kind).toInt() == 1;
        if (!isHoliday && !weekday)
            weekday = &r;
        if (isHoliday && !holiday)
            holiday = &r;
    }
    if (!weekday)
        weekday = &rows.first();
    kept.kinmuTaikei = weekday->at(code).toString();
    kept.start = weekday->at(t.indexOf(QStringLiteral("所定出勤時刻"))).toString();
    kept.end = weekday->at(t.indexOf(QStringLiteral("所定退勤時刻"))).toString();
    kept.kyujitsuTaikei = holiday ? holiday->at(code).toString() : kept.kinmuTaikei;
}

bool copyMasters(const QString &code, Kept &kept)
{
    static const char *const tables[] = {"勤務体系一覧", "休日パターン一覧", "会社規定休日一覧", "事由一覧",
                                         "事由詳細一覧", "工程一覧", "役職一覧", "権限一覧"};
    for (const char *name : tables) {
        QList<QVariantList> rows;
        const QString table = QString::fromUtf8(name);
        if (!copyRows(table, QStringLiteral("会社コード = ?"), {kTemplate}, {code}, &rows))
            return false;
        // Empty both when the template has no such rows and when the table is not in the schema;
        // neither stops the creation.
        if (rows.isEmpty())
            continue;
        // Two of the tables also feed the representative's row: the work patterns through
        // keepPatterns, and the first holiday pattern's code, read from the column right after the
        // company code.
        if (table == u"勤務体系一覧")
            keepPatterns(rows, kept);
        else if (table == u"休日パターン一覧")
            kept.kyujitsuPattern = rows.first().at(1).toString();
    }
    return true;
}

bool writeRepresentative(const QString &code, const Kept &k, const QString &hash)
{
    const QString e;
    // Marks the choices not made yet, such as blood type or means of commuting; 0 would be a value
    // of its own, as it is for 性別.
    const int none = -1;
    // The employee needs both rows: membership is looked up in 所属履歴, so without the second one
    // memberFilter would not find him. Its period starts on the system date and has no end, and
    // "471212" as leave month keeps him from counting as on leave.
    return insert(
               QStringLiteral("社員一覧"),
               {{"会社コード", code}, {"社員番号", GstrShainBng}, {"名字", e}, {"名前", e},
                {"名字ｶﾅ", e}, {"名前ｶﾅ", e}, {"写真", e}, {"生年月日", kOpenEnd}, {"入社年月日", GdatSysDate},
                {"退職年月日", kOpenEnd}, {"退職理由", none}, {"性別", 0}, {"配偶者", 0}, {"血液型", none},
                {"締日", GintKaishaShimebi}, {"休日パターンコード", k.kyujitsuPattern},
                {"平日勤務体系コード", k.kinmuTaikei}, {"休日勤務体系コード", k.kyujitsuTaikei}, {"学歴種別", none},
                {"卒退年月", e}, {"卒退区分", none}, {"最終学歴", e}, {"学部", e}, {"学科", e},
                {"郵便番号", kPostalMask}, {"住所", e}, {"世帯主", e}, {"本人との関係", none}, {"電話", e},
                {"内線番号", e}, {"携帯電話", e}, {"FAX", e}, {"メール", e}, {"ホームページ", e}, {"通勤手段", none},
                {"最寄り駅", e}, {"通勤時間", 0}, {"本籍地郵便番号", kPostalMask}, {"本籍地住所", e},
                {"緊急連絡先郵便番号", kPostalMask}, {"緊急連絡先住所", e}, {"緊急連絡先世帯主", e},
                {"緊急連絡先本人との関係", none}, {"緊急連絡先電話", e}, {"保証人郵便番号", kPostalMask},
                {"保証人住所", e}, {"保証人氏名", e}, {"保証人本人との関係", none}, {"保証人電話", e},
                {"役職コード", QStringLiteral("00")}, {"権限コード", QStringLiteral("00")}, {"時間単価", 0},
                {"パスワード", hash}, {"時間間隔", 15}, {"一括出勤時刻", k.start}, {"一括退勤時刻", k.end},
                {"勤務表履歴期間", QStringLiteral(" 6")}, {"休出振出一覧期間", QStringLiteral(" 2")},
                {"作業表履歴期間", QStringLiteral(" 6")}, {"作業表履歴表示順", 1}, {"作業表履歴昇降区分", 0},
                {"勤務表一覧表示順", 0}, {"勤務表一覧昇降区分", 0}, {"作業表一覧表示順1", 2},
                {"作業表一覧昇降区分1", 0}, {"作業表一覧表示順2", 4}, {"作業表一覧昇降区分2", 0},
                {"作業一覧表示順1", 1}, {"作業一覧昇降区分1", 0}, {"作業一覧表示順2", 2}, {"作業一覧昇降区分2", 0},
                {"社員一覧表示順1", 0}, {"社員一覧昇降区分1", 0}, {"社員一覧表示順2", 1}, {"社員一覧昇降区分2", 0},
                {"テキスト出力項目区切り", 0}, {"テキスト出力時間区切り", 0}})
           && insert(QStringLiteral("所属履歴"),
                     {{"会社コード", code}, {"社員番号", GstrShainBng}, {"事業所コード", e}, {"部門コード", e},
                      {"部課コード", e}, {"本社支店コード", QStringLiteral("01")}, {"履歴開始日", GdatSysDate},
                      {"履歴終了日", kOpenEnd}, {"履歴有効日", kOpenEnd}, {"休職開始年月度", QStringLiteral("471212")},
                      {"休職開始日", kOpenEnd}});
}

// The target company is GstrKaishaCd, not a parameter, so the session must already be on the right
// company. The template rows carry kTemplate as company and as employee number, and both keys are
// replaced.
bool copyShainShoki(const QString &shainBng)
{
    const QString where = QStringLiteral("会社コード = ? and 社員番号 = ?");
    return copyRows(QStringLiteral("スケジュール登録"), where, {kTemplate, kTemplate}, {GstrKaishaCd, shainBng})
           && copyRows(QStringLiteral("検索出力項目"), where, {kTemplate, kTemplate}, {GstrKaishaCd, shainBng});
}

} // namespace

bool insertCompanyRow(CADO &db, const QVariant &code, const QVariant &name, const QVariant &kana,
                      const QVariant &daihyosha)
{
    // Writes through the db passed in, not GobjCADO, and leaves the session and the transaction to
    // the caller.
    const Defaults &d = kDefaults;
    // The reserve class and time (0, "18:00") are no setting of the session.
    return Schema::Row(QStringLiteral("会社一覧"))
        .set(QStringLiteral("会社コード"), code)
        .set(QStringLiteral("会社名称"), name)
        .set(QStringLiteral("会社名称ｶﾅ"), kana)
        .set(QStringLiteral("代表者"), daihyosha)
        .set(QStringLiteral("年度末月"), d.nendoMatsu)
        .set(QStringLiteral("締日"), d.shimebi)
        .set(QStringLiteral("有休付与日数"), d.yukyuFuyo)
        .set(QStringLiteral("半有休付与日数"), d.hanYukyuFuyo)
        .set(QStringLiteral("一人月計算日数"), d.ninGetsuNissu)
        .set(QStringLiteral("登録可能作業数"), d.sagyoMax)
        .set(QStringLiteral("金額計算桁"), d.kingakuKeta)
        .set(QStringLiteral("金額計算方法"), d.kingakuHoho)
        .set(QStringLiteral("時間表示"), d.jikanHyoji)
        .set(QStringLiteral("予備区分"), 0)
        .set(QStringLiteral("予備時刻"), QStringLiteral("18:00"))
        .insert(db);
}

bool MfncblnMakeKaisha(const QString &password, const std::function<void()> &working)
{
    if (password.isEmpty()) {
        MsgBox::warn(QStringLiteral("パスワードが未入力です。"), QStringLiteral("パスワード未入力"));
        return false;
    }
    // Hashing comes before the transaction, so a failure here leaves nothing to roll back.
    const QString hash = hashPassword(password);
    if (hash.isEmpty()) {
        showHashFailure();
        return false;
    }
    const QString code = GstrKaishaCd;
    setCompanySettings();
    if (!GobjCADO->GfncblnBeginTrans())
        return false;
    bool ok = insertCompanyRow(*GobjCADO, code, QString(), QString(), GstrShainBng);
    // Called with the transaction open and only after the company row went in, just before the
    // longer copying starts.
    if (ok && working)
        working();
    Kept kept;
    // The order matters: copyMasters fills kept, which writeRepresentative then stores. The first
    // failing step skips the ones after it, and the rollback below also removes the company row.
    ok = ok && writeOrganisation(code) && copyMasters(code, kept) && writeRepresentative(code, kept, hash)
         && copyShainShoki(GstrShainBng);
    if (!ok) {
        GobjCADO->GsubRollbackTrans();
        return false;
    }
    // A failed commit is followed by a rollback, so that the connection is not left inside the
    // transaction.
    if (!GobjCADO->GfncblnCommitTrans()) {
        GobjCADO->GsubRollbackTrans();
        return false;
    }
    // Set only after the commit, these globals repeat what was just stored for the representative:
    // 15 for 時間間隔, " 6" and " 2" for the list periods, and the kept pattern and times. A default
    // changed in writeRepresentative has to be changed here as well.
    GstrShainName = QStringLiteral(" ");
    GintShimebi = GintKaishaShimebi;
    GstrKyujitsuPatternCd = kept.kyujitsuPattern;
    GintJikanKankaku = 15;
    GstrIkkatsuShukkin = kept.start;
    GstrIkkatsuTaikin = kept.end;
    GstrKinmuRirekiKikan = QStringLiteral(" 6");
    GstrKyushutsuIchiranKikan = QStringLiteral(" 2");
    GstrSagyoRirekiKikan = QStringLiteral(" 6");
    return true;
}

bool GsubInsertShainShoki(const QString &shainBng)
{
    // Inside a caller's transaction the rows simply join it, and after false the rollback is the
    // caller's job. Otherwise the function opens its own, so that the two tables are filled
    // together or not at all.
    if (GobjCADO->inTransaction())
        return copyShainShoki(shainBng);
    if (!GobjCADO->GfncblnBeginTrans())
        return false;
    if (!copyShainShoki(shainBng)) {
        GobjCADO->GsubRollbackTrans();
        return false;
    }
    return GobjCADO->GfncblnCommitTrans();
}

} // namespace NewCompany
