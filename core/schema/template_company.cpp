#include "core/cado.h"
#include "core/clock.h"
#include "core/dbsetup.h"
#include "core/holidays_jp.h"
#include "core/input.h"
#include "core/newcompany.h"
#include "core/period.h"
#include "core/schema.h"

// The template company "　" holds the masters that a new company copies. Its reasons are the
// ones the time engine and the timesheets find by short name, so every row delivered here is
// fixed (更新可否 False): the screens show them read-only and refuse to delete them.

namespace DbSetup {

namespace {

using Input::kNoTime;
using NewCompany::kTemplate;

// One positional insert of a whole row; the schema gives the width, so a row that does not
// match its table fails the start-up instead of shifting columns.
bool insertRow(CADO &db, const QString &table, const QVariantList &row)
{
    const Schema::Table *t = Schema::find(table);
    Q_ASSERT_X(t && t->columns.size() == row.size(), "insertRow", qPrintable(table));
    if (!t || t->columns.size() != row.size())
        return false;
    QStringList marks;
    for (int i = 0; i < row.size(); ++i)
        marks << QStringLiteral("?");
    return db.GfncblnExecute(QStringLiteral("insert into %1 values (%2)").arg(table, marks.join(u',')),
                             row, false);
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
    for (const Reason &r : kReasons) {
        if (!insertRow(db, QStringLiteral("事由一覧"),
                       {kTemplate, QString::fromUtf8(r.kind), QString::fromUtf8(r.code),
                        QString::fromUtf8(r.name), QString::fromUtf8(r.shortName), false}))
            return false;
    }
    for (const Detail &d : kDetails) {
        if (!insertRow(db, QStringLiteral("事由詳細一覧"),
                       {kTemplate, QString::fromUtf8(d.kind), QString::fromUtf8(d.reason),
                        QString::fromUtf8(d.code), QString::fromUtf8(d.name),
                        QString::fromUtf8(d.shortName), d.holidayKind, false}))
            return false;
    }
    return true;
}

// The values a new work pattern starts with: 09:00-18:00 with lunch 12:00-13:00, so 480
// scheduled minutes, 180 for a morning and 300 for an afternoon half day.
bool insertWorkPattern(CADO &db)
{
    QVariantList row = {kTemplate, QStringLiteral("01"), QStringLiteral("通常勤務"),
                        0,  // 勤務種別 時間帯
                        0,  // 出勤区分 平日
                        QStringLiteral("09:00"), QStringLiteral("18:00"), 480,
                        kNoTime, kNoTime,                                  // core time
                        QStringLiteral("22:00"), QStringLiteral("05:00"),  // night band
                        QStringLiteral("05:00"),                           // day change
                        180, 300,                                          // half days
                        15, 15, 15,                                        // rounding units
                        0, 60, 0, 60,                                      // lateness rules
                        QStringLiteral("12:00"), QStringLiteral("13:00")}; // lunch
    for (int i = 0; i < 8; ++i)
        row << QString() << kNoTime << kNoTime;
    row << 480; // 残業開始時間
    return insertRow(db, QStringLiteral("勤務体系一覧"), row);
}

// Saturdays prescribed and Sundays statutory holidays; national holidays prescribed.
bool insertHolidayPattern(CADO &db)
{
    constexpr int red = 255, black = 0, blue = 16711680;
    return insertRow(db, QStringLiteral("休日パターン一覧"),
                     {kTemplate, QStringLiteral("0"), QStringLiteral("土日祝休日"),
                      red, 1,   // 祝祭日
                      red, 2,   // 日曜日
                      black, 0, black, 0, black, 0, black, 0, black, 0,
                      blue, 1,  // 土曜日
                      red});    // 会社規定休日
}

QString weekdayText(const QDate &d) { return QStringLiteral("（") + Input::youbi(d) + QStringLiteral("）"); }

bool insertNationalHolidays(CADO &db, int fromYear, int years)
{
    for (int y = fromYear; y < fromYear + years; ++y) {
        for (const JapaneseHoliday &h : GfncJapaneseHolidays(y)) {
            if (!insertRow(db, QStringLiteral("祝祭日一覧"),
                           {QString::number(y), GfncstrSpace2(h.date.month()), GfncstrSpace2(h.date.day()),
                            weekdayText(h.date), h.name}))
                return false;
        }
    }
    return true;
}

} // namespace

bool insertTemplateCompany(CADO &db)
{
    return NewCompany::insertCompanyRow(db, kTemplate, QStringLiteral("雛形会社"), QStringLiteral("ﾋﾅｶﾞﾀｶﾞｲｼｬ"), QString())
           && insertWorkPattern(db) && insertHolidayPattern(db) && insertReasons(db)
           && insertNationalHolidays(db, Clock::today().year(), 3);
}

} // namespace DbSetup
