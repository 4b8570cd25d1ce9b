/*
 * Describes the attendance tables as data: work patterns, reasons, holidays, and the day, week and
 * month rows of a stored timesheet. tablesRules() builds each entry from a table name, a column
 * text that columns() turns into a column list, and the names of the key columns. The week and
 * month tables share one block of totals, which withTotals() places between their own leading and
 * trailing columns. The order inside a column text matters, because timesheet readers take columns
 * by position.
 */
#include "core/schema.h"
#include <QByteArray>

namespace Schema {

namespace {
// The seventeen time totals and seventeen day counts of a stored week or month.
const char *const kTotals =
    "所定勤務合計 I, 勤務時間合計 I, 通常勤務合計 I, 残業時間合計 I, 普通残業合計 I, 深休残業合計 I,"
    "平日深夜残業合計 I, 所定休出普通残業合計 I, 法定休出普通残業合計 I, 所定休出深夜残業合計 I,"
    "法定休出深夜残業合計 I, 休出普通残業合計 I, 休出深夜残業合計 I, 休出残業合計 I, 遅刻時間合計 I,"
    "早退時間合計 I, 外出時間合計 I,"
    "所定出勤日数 I, 出勤日数 I, 有休日数 I, 午前半有休日数 I, 午後半有休日数 I, 欠勤日数 I, 代休日数 I,"
    "午前半代休日数 I, 午後半代休日数 I, 特別休暇日数 I, 休出日数 I, 振替休日日数 I, 振替出勤日数 I,"
    "遅刻回数 I, 早退回数 I, 未入力日数 I, 未承認日数 I";

// kTotals neither starts nor ends with a comma, so head must end with one, and a tail that is not
// empty must start with one. Counting from 0, the week's four head columns put the 34 totals at 4
// to 37; the month's three put them at 3 to 36, with 最終更新日時 at 37.
QList<Column> withTotals(const char *head, const char *tail)
{
    // The temporary QByteArray lives until the end of this statement, so the pointer stays valid
    // while columns() reads it.
    return columns(QByteArray(head).append(kTotals).append(tail).constData());
}
} // namespace

QList<Table> tablesRules()
{
    QList<Table> t;
    // Times of day are text and durations are minutes: the template's 09:00 to 18:00 is 540
    // minutes, less 60 for lunch, which gives 所定勤務時間 480. The template fills the breaks by
    // building the names 休憩1 to 休憩8 in a loop, so a renamed or dropped break column breaks that
    // loop.
    t.push_back({QStringLiteral("勤務体系一覧"),
                 columns("会社コード T, 勤務体系コード T pattern, 勤務体系名称 T, 勤務種別 I, 出勤区分 I, 所定出勤時刻 T,"
                         "所定退勤時刻 T, 所定勤務時間 I, コアタイム開始時刻 T, コアタイム終了時刻 T, 深夜開始時刻 T,"
                         "深夜終了時刻 T, 日替時刻 T, 午前半有休時間 I, 午後半有休時間 I, 通常勤務計算単位 I,"
                         "普通残業計算単位 I, 深夜残業計算単位 I, 遅早計算 I, 遅刻限度時間 I, 遅刻猶予時間 I,"
                         "早退限度時間 I, 昼休憩開始時刻 T, 昼休憩終了時刻 T,"
                         "休憩1名称 T, 休憩1開始時刻 T, 休憩1終了時刻 T, 休憩2名称 T, 休憩2開始時刻 T, 休憩2終了時刻 T,"
                         "休憩3名称 T, 休憩3開始時刻 T, 休憩3終了時刻 T, 休憩4名称 T, 休憩4開始時刻 T, 休憩4終了時刻 T,"
                         "休憩5名称 T, 休憩5開始時刻 T, 休憩5終了時刻 T, 休憩6名称 T, 休憩6開始時刻 T, 休憩6終了時刻 T,"
                         "休憩7名称 T, 休憩7開始時刻 T, 休憩7終了時刻 T, 休憩8名称 T, 休憩8開始時刻 T, 休憩8終了時刻 T,"
                         "残業開始時間 I"),
                 {QStringLiteral("会社コード"), QStringLiteral("勤務体系コード")}});
    // 事由区分 is outside the key, so two kinds cannot share a 事由コード within one company.
    t.push_back({QStringLiteral("事由一覧"),
                 columns("会社コード T, 事由区分 T, 事由コード T reason, 事由名称 T, 事由略称 T, 更新可否 B"),
                 {QStringLiteral("会社コード"), QStringLiteral("事由コード")}});
    t.push_back({QStringLiteral("事由詳細一覧"),
                 columns("会社コード T, 事由区分 T, 事由コード T reason, 事由詳細コード T detail, 事由詳細名称 T, 事由詳細略称 T,"
                         "休日区分 I, 更新可否 B"),
                 {QStringLiteral("会社コード"), QStringLiteral("事由コード"), QStringLiteral("事由詳細コード")}});
    // There is no company code, so these rows are common to all companies, and the key allows one
    // holiday per date.
    t.push_back({QStringLiteral("祝祭日一覧"),
                 columns("年 T, 月 T, 日 T, 曜日 T, 祝祭日名称 T"),
                 {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")}});
    t.push_back({QStringLiteral("会社規定休日一覧"),
                 columns("会社コード T, 休日パターンコード T holidays, 年 T, 月 T, 日 T, 曜日 T, 休日名称 T, 休日区分 I"),
                 {QStringLiteral("会社コード"), QStringLiteral("休日パターンコード"), QStringLiteral("年"),
                  QStringLiteral("月"), QStringLiteral("日")}});
    // 会社規定休日 has a colour but no kind here, because each row of 会社規定休日一覧 carries its own 休日区分.
    // Colours hold red in the low byte: the template's red is 255 and its blue 16711680, which is
    // 255 × 65536.
    t.push_back(
        {QStringLiteral("休日パターン一覧"),
         columns("会社コード T, 休日パターンコード T holidays, 休日パターン名称 T, 祝祭日色 I, 祝祭日区分 I, 日曜日色 I,"
                 "日曜日区分 I, 月曜日色 I, 月曜日区分 I, 火曜日色 I, 火曜日区分 I, 水曜日色 I, 水曜日区分 I,"
                 "木曜日色 I, 木曜日区分 I, 金曜日色 I, 金曜日区分 I, 土曜日色 I, 土曜日区分 I, 会社規定休日色 I"),
         {QStringLiteral("会社コード"), QStringLiteral("休日パターンコード")}});
    // A stored timesheet month: one row per day, one per week, one for the month. Readers take
    // the columns by position. 最終更新日時 is text "yyyy/MM/dd  hh:mm:ss", which sorts as time.
    t.push_back({QStringLiteral("勤務表日別"),
                 columns("会社コード T, 社員番号 T employee, 年月度 T, 週 I, 日IDX I, 日 T, 曜日 T, 曜日色インデックス I,"
                         "休日区分 I, 勤務体系コード T pattern, 事由コード1 T reason, 事由詳細コード1 T detail,"
                         "対応出勤日1 T, 代休時間1 I, 事由コード2 T reason, 事由詳細コード2 T detail, 対応出勤日2 T,"
                         "代休時間2 I, 出勤時刻 T, 外出時刻 T, 再入時刻 T, 退勤時刻 T, 所定勤務時間 I, 勤務時間 I, 通常勤務時間 I, 残業時間 I,"
                         "普通残業時間 I, 深休残業時間 I, 平日深夜残業時間 I, 所定休出普通残業時間 I,"
                         "法定休出普通残業時間 I, 所定休出深夜残業時間 I, 法定休出深夜残業時間 I, 休出普通残業時間 I,"
                         "休出深夜残業時間 I, 休出残業時間 I, 遅刻時間 I, 早退時間 I, 外出時間 I, 入力未入力フラグ I,"
                         "承認未承認フラグ I"),
                 {QStringLiteral("会社コード"), QStringLiteral("社員番号"), QStringLiteral("年月度"),
                  QStringLiteral("日IDX")}});
    t.push_back(
        {QStringLiteral("勤務表週別"),
         withTotals("会社コード T, 社員番号 T employee, 年月度 T, 週 I,", ""),
         {QStringLiteral("会社コード"), QStringLiteral("社員番号"), QStringLiteral("年月度"), QStringLiteral("週")}});
    t.push_back({QStringLiteral("勤務表月度別"),
                 withTotals("会社コード T, 社員番号 T employee, 年月度 T,", ", 最終更新日時 T"),
                 {QStringLiteral("会社コード"), QStringLiteral("社員番号"), QStringLiteral("年月度")},
                 {},
                 // The lists and the export read one month of every employee.
                 {{QStringLiteral("会社コード"), QStringLiteral("年月度")}}});
    return t;
}

} // namespace Schema
