#include "core/cado.h"
#include "core/clock.h"
#include "core/dbsetup.h"
#include "core/holidays_jp.h"
#include "core/input.h"
#include "core/kyuyo_items.h"
#include "core/newcompany.h"
#include "core/period.h"
#include "core/schema.h"
#include "core/transaction.h"
#include <QSet>

// The template company "　" holds the masters that a new company copies. Its reasons are the
// ones the time engine and the timesheets find by short name, so every row delivered here is
// fixed (更新可否 False): the screens show them read-only and refuse to delete them.

namespace DbSetup {

namespace {

using Input::kNoTime;
using NewCompany::kTemplate;

// Each statement of the set-up passes here first, so a test can stop it at any one.
bool step(CADO &db) { return statementHook() ? statementHook()(db) : true; }

QString text(const QVariant &v) { return v.toString(); }

// The template rows a database lacks, by key, so that a database of an earlier build (whose
// template may hold some rows, or only its company row) is completed and nothing is doubled.
bool insertMissing(CADO &db, const QList<Schema::Row> &rows)
{
    if (!step(db))
        return false;
    const Schema::Table &t = rows.first().table();
    ResultTable have;
    if (db.GfnclngGetData(QStringLiteral("select ") + t.key.join(u',') + QStringLiteral(" from ") + t.name
                              + QStringLiteral(" where 会社コード = ?"),
                          {QVariant(kTemplate)}, have)
        < 0)
        return false;
    QSet<QString> present;
    for (int r = 0; r <= have.rowUBound(); ++r) {
        QStringList key;
        for (int f = 0; f <= have.fieldUBound(); ++f)
            key << have.text(f, r);
        present.insert(key.join(u'\t'));
    }
    QList<Schema::Row> missing;
    for (const Schema::Row &row : rows) {
        QStringList key;
        for (const QString &k : t.key)
            key << text(row.values().at(t.indexOf(k)));
        if (!present.contains(key.join(u'\t')))
            missing << row;
    }
    return Schema::insertRows(db, missing);
}

struct Reason
{
    const char *kind;
    const char *code;
    const char *name;
    const char *shortName;
};

// Lateness and early leave must be the first two reasons of kind "0": the day dialog picks
// them by position when it sets them automatically.
const Reason kReasons[] = {
    {"0", "001", "遅刻", "遅刻"},         {"0", "002", "早退", "早退"},
    {"1", "101", "有給休暇", "有休"},     {"1", "102", "午前半有休", "前有"},
    {"1", "103", "午後半有休", "後有"},   {"1", "105", "代休", "代休"},
    {"1", "106", "午前半代休", "前代"},   {"1", "107", "午後半代休", "後代"},
    {"1", "109", "振替休日", "振休"},     {"1", "110", "欠勤", "欠勤"},
    {"1", "111", "特別休暇", "特休"},     {"2", "200", "休日", "休日"},
    {"3", "300", "休日出勤", "休出"},     {"4", "400", "振替出勤", "振出"},
};

struct Detail
{
    const char *kind;
    const char *reason;
    const char *code;
    const char *name;
    const char *shortName;
    int holidayKind; // 0 any day, 1 prescribed, 2 statutory holiday
};

// Holiday reasons are looked up by detail short name with the holiday's prefix (所/法/振).
// Within one holiday kind the details of a holiday reason run: the reason itself, lateness,
// early leave — the day dialog takes the second and third by position. "401" comes first so
// that looking up 振出 by short name finds the plain substitute workday, not its lateness.
const Detail kDetails[] = {
    {"2", "200", "201", "所定休日", "所休日", 1},
    {"2", "200", "202", "法定休日", "法休日", 2},
    {"3", "300", "301", "所定休日出勤", "所休出", 1},
    {"3", "300", "302", "法定休日出勤", "法休出", 2},
    {"3", "300", "303", "所定休日遅刻", "所遅刻", 1},
    {"3", "300", "304", "法定休日遅刻", "法遅刻", 2},
    {"3", "300", "305", "所定休日早退", "所早退", 1},
    {"3", "300", "306", "法定休日早退", "法早退", 2},
    {"4", "400", "401", "振替出勤", "振出", 0},
    {"4", "400", "402", "振替出勤遅刻", "振遅刻", 0},
    {"4", "400", "403", "振替出勤早退", "振早退", 0},
};

bool insertReasons(CADO &db)
{
    QList<Schema::Row> reasons, details;
    for (const Reason &r : kReasons)
        reasons << Schema::Row(QStringLiteral("事由一覧"))
                       .set(QStringLiteral("会社コード"), kTemplate)
                       .set(QStringLiteral("事由区分"), QString::fromUtf8(r.kind))
                       .set(QStringLiteral("事由コード"), QString::fromUtf8(r.code))
                       .set(QStringLiteral("事由名称"), QString::fromUtf8(r.name))
                       .set(QStringLiteral("事由略称"), QString::fromUtf8(r.shortName))
                       .set(QStringLiteral("更新可否"), false);
    for (const Detail &d : kDetails)
        details << Schema::Row(QStringLiteral("事由詳細一覧"))
                       .set(QStringLiteral("会社コード"), kTemplate)
                       .set(QStringLiteral("事由区分"), QString::fromUtf8(d.kind))
                       .set(QStringLiteral("事由コード"), QString::fromUtf8(d.reason))
                       .set(QStringLiteral("事由詳細コード"), QString::fromUtf8(d.code))
                       .set(QStringLiteral("事由詳細名称"), QString::fromUtf8(d.name))
                       .set(QStringLiteral("事由詳細略称"), QString::fromUtf8(d.shortName))
                       .set(QStringLiteral("休日区分"), d.holidayKind)
                       .set(QStringLiteral("更新可否"), false);
    return insertMissing(db, reasons) && insertMissing(db, details);
}

// A work pattern as the work-pattern editor stores it: the values a new pattern starts with
// (09:00-18:00, lunch 12:00-13:00, night 22:00-05:00, day change 05:00, units 15, limits 60).
Schema::Row newPattern(const QString &code, const QString &name)
{
    Schema::Row r(QStringLiteral("勤務体系一覧"));
    r(QStringLiteral("会社コード"), kTemplate)(QStringLiteral("勤務体系コード"), code)(QStringLiteral("勤務体系名称"), name)
        (QStringLiteral("勤務種別"), 0)(QStringLiteral("出勤区分"), 0)(QStringLiteral("所定出勤時刻"), QStringLiteral("09:00"))
        (QStringLiteral("所定退勤時刻"), QStringLiteral("18:00"))(QStringLiteral("所定勤務時間"), 480)
        (QStringLiteral("コアタイム開始時刻"), kNoTime)(QStringLiteral("コアタイム終了時刻"), kNoTime)
        (QStringLiteral("深夜開始時刻"), QStringLiteral("22:00"))(QStringLiteral("深夜終了時刻"), QStringLiteral("05:00"))
        (QStringLiteral("日替時刻"), QStringLiteral("05:00"))(QStringLiteral("午前半有休時間"), 180)
        (QStringLiteral("午後半有休時間"), 300)(QStringLiteral("通常勤務計算単位"), 15)(QStringLiteral("普通残業計算単位"), 15)
        (QStringLiteral("深夜残業計算単位"), 15)(QStringLiteral("遅早計算"), 0)(QStringLiteral("遅刻限度時間"), 60)
        (QStringLiteral("遅刻猶予時間"), 0)(QStringLiteral("早退限度時間"), 60)(QStringLiteral("昼休憩開始時刻"), QStringLiteral("12:00"))
        (QStringLiteral("昼休憩終了時刻"), QStringLiteral("13:00"))(QStringLiteral("残業開始時間"), 480);
    for (int i = 1; i <= 8; ++i)
        r(QStringLiteral("休憩%1名称").arg(i), QString())(QStringLiteral("休憩%1開始時刻").arg(i), kNoTime)
            (QStringLiteral("休憩%1終了時刻").arg(i), kNoTime);
    return r;
}

// "01" for workdays; "02" for holiday work: counted by hours (時間数) without lateness or early
// leave, from the day change on so that no early hour of a holiday is lost. As the editor saves
// such a pattern: no scheduled minutes, the clock-out computed from the start, the overtime start
// of eight hours and the lunch (05:00 + 8:00 + 1:00), and the overtime unit as the normal unit.
bool insertWorkPatterns(CADO &db)
{
    Schema::Row holiday = newPattern(QStringLiteral("02"), QStringLiteral("休日出勤"));
    holiday(QStringLiteral("勤務種別"), 2)(QStringLiteral("出勤区分"), 1)(QStringLiteral("遅早計算"), 1)
        (QStringLiteral("所定出勤時刻"), QStringLiteral("05:00"))(QStringLiteral("所定退勤時刻"), QStringLiteral("14:00"))
        (QStringLiteral("所定勤務時間"), 0);
    return insertMissing(db, {newPattern(QStringLiteral("01"), QStringLiteral("通常勤務")), holiday});
}

// Saturdays prescribed and Sundays statutory holidays; national holidays prescribed.
bool insertHolidayPattern(CADO &db)
{
    constexpr int red = 255, black = 0, blue = 16711680;
    Schema::Row r(QStringLiteral("休日パターン一覧"));
    r(QStringLiteral("会社コード"), kTemplate)(QStringLiteral("休日パターンコード"), QStringLiteral("0"))
        (QStringLiteral("休日パターン名称"), QStringLiteral("土日祝休日"))(QStringLiteral("祝祭日色"), red)
        (QStringLiteral("祝祭日区分"), 1)(QStringLiteral("日曜日色"), red)(QStringLiteral("日曜日区分"), 2)
        (QStringLiteral("土曜日色"), blue)(QStringLiteral("土曜日区分"), 1)(QStringLiteral("会社規定休日色"), red);
    for (const char *day : {"月", "火", "水", "木", "金"})
        r(QString::fromUtf8(day) + QStringLiteral("曜日色"), black)(QString::fromUtf8(day) + QStringLiteral("曜日区分"), 0);
    return insertMissing(db, {r});
}

// The right "00" and the post "00" that a new company's representative is given: all data to
// see and change and the master right, delivered (fixed) like the reasons.
bool insertRepresentativeRights(CADO &db)
{
    const QString code = QStringLiteral("00");
    const Schema::Row right = Schema::Row(QStringLiteral("権限一覧"))
                                  .set(QStringLiteral("会社コード"), kTemplate)
                                  .set(QStringLiteral("権限コード"), code)
                                  .set(QStringLiteral("権限名称"), QStringLiteral("管理者"))
                                  .set(QStringLiteral("個人データ更新"), 4)
                                  .set(QStringLiteral("個人データ参照"), 4)
                                  .set(QStringLiteral("各種マスタ更新"), true)
                                  .set(QStringLiteral("更新可否"), false);
    const Schema::Row post = Schema::Row(QStringLiteral("役職一覧"))
                                 .set(QStringLiteral("会社コード"), kTemplate)
                                 .set(QStringLiteral("役職コード"), code)
                                 .set(QStringLiteral("役職名称"), QStringLiteral("代表者"))
                                 .set(QStringLiteral("対応権限コード"), code);
    return insertMissing(db, {right}) && insertMissing(db, {post});
}

bool insertCompany(CADO &db)
{
    ResultTable t;
    const int n = db.GfnclngGetData(QStringLiteral("select count(*) from 会社一覧 where 会社コード = ?"),
                                    {QVariant(kTemplate)}, t);
    if (n < 0 || !step(db))
        return false;
    return t.integer(0, 0) > 0
           || NewCompany::insertCompanyRow(db, kTemplate, QStringLiteral("雛形会社"), QStringLiteral("ﾋﾅｶﾞﾀｶﾞｲｼｬ"), QString());
}

QString weekdayText(const QDate &d) { return QStringLiteral("（") + Input::youbi(d) + QStringLiteral("）"); }

// One statement a year; years already present are kept as they are (a database of an earlier
// build holds some of them).
bool insertNationalHolidays(CADO &db)
{
    ResultTable have;
    if (db.GfnclngGetData(QStringLiteral("select distinct 年 from 祝祭日一覧"), have) < 0)
        return false;
    QSet<QString> present;
    for (int r = 0; r <= have.rowUBound(); ++r)
        present.insert(have.text(0, r));
    for (int y = kFirstHolidayYear; y <= kLastHolidayYear; ++y) {
        if (present.contains(QString::number(y)))
            continue;
        QList<Schema::Row> rows;
        for (const JapaneseHoliday &h : japaneseHolidays(y))
            rows << Schema::Row(QStringLiteral("祝祭日一覧"))
                        .set(QStringLiteral("年"), QString::number(y))
                        .set(QStringLiteral("月"), GfncstrSpace2(h.date.month()))
                        .set(QStringLiteral("日"), GfncstrSpace2(h.date.day()))
                        .set(QStringLiteral("曜日"), weekdayText(h.date))
                        .set(QStringLiteral("祝祭日名称"), h.name);
        if (!step(db) || !Schema::insertRows(db, rows))
            return false;
    }
    return true;
}

// The modern eras, each ending the day before the next begins; the last one is open. A table that
// holds any era is the user's own and is left as it is.
bool insertEras(CADO &db)
{
    struct Era
    {
        const char *code, *name;
        QDate start;
    };
    static const Era eras[] = {
        {"M", "明治", QDate(1868, 1, 25)}, {"T", "大正", QDate(1912, 7, 30)}, {"S", "昭和", QDate(1926, 12, 25)},
        {"H", "平成", QDate(1989, 1, 8)},  {"R", "令和", QDate(2019, 5, 1)},
    };
    ResultTable have;
    if (!step(db) || db.GfnclngGetData(QStringLiteral("select count(*) from 元号一覧"), have) < 0)
        return false;
    if (have.integer(0, 0) > 0)
        return true;
    QList<Schema::Row> rows;
    for (size_t i = 0; i < std::size(eras); ++i)
        rows << Schema::Row(QStringLiteral("元号一覧"))
                    .set(QStringLiteral("元号コード"), QString::fromUtf8(eras[i].code))
                    .set(QStringLiteral("元号"), QString::fromUtf8(eras[i].name))
                    .set(QStringLiteral("元号開始日"), eras[i].start)
                    .set(QStringLiteral("元号終了日"),
                         i + 1 < std::size(eras) ? eras[i + 1].start.addDays(-1) : QDate(4712, 12, 31));
    return step(db) && Schema::insertRows(db, rows);
}

} // namespace

bool insertTemplateCompany(CADO &db)
{
    Transaction tx(db);
    return tx.isOpen() && insertCompany(db) && insertWorkPatterns(db) && insertHolidayPattern(db) && insertReasons(db)
           && insertRepresentativeRights(db) && insertNationalHolidays(db) && insertEras(db)
           && insertMissing(db, KyuyoItems::templateRows()) && tx.commit();
}

} // namespace DbSetup
