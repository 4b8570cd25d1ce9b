#include "core/schema.h"

namespace Schema {

QList<Table> tablesSchedule()
{
    QList<Table> t;
    // One row per non-blank line of a stored month; 日IDX is the slot of the day in its period.
    t.push_back({QStringLiteral("スケジュール一覧"),
                 columns("会社コード T, 社員番号 T employee, 年月度 T, 週 I, 日IDX I, 日 T, 曜日 T, ROW_NO I, 開始時刻 T,"
                         "終了時刻 T, スケジュール T"),
                 {QStringLiteral("会社コード"), QStringLiteral("社員番号"), QStringLiteral("年月度"),
                  QStringLiteral("日IDX"), QStringLiteral("ROW_NO")}});
    // The lines an employee can pick from; a new employee copies those of the template rows.
    t.push_back({QStringLiteral("スケジュール登録"),
                 columns("会社コード T, 社員番号 T employee, ROW_NO I, 開始時刻 T, 終了時刻 T, スケジュール T"),
                 {QStringLiteral("会社コード"), QStringLiteral("社員番号"), QStringLiteral("ROW_NO")}});
    t.push_back({QStringLiteral("有休取得一覧"),
                 columns("会社コード T, 社員番号 T employee, 年度 T, 有休前年度繰越数 I, 有休本年度付与数 I, 有休本年度取得数 I,"
                         "半有休前年度繰越数 I, 半有休本年度付与数 I, 半有休本年度取得数 I"),
                 {QStringLiteral("会社コード"), QStringLiteral("社員番号"), QStringLiteral("年度")}});
    return t;
}

// The work sheet of an employee's month: the minutes of each sheet row (a job with an optional
// process) per day, and its totals per week and for the month; 作業IDX -1 is the leave row.
QList<Table> tablesWork()
{
    QList<Table> t;
    t.push_back(
        {QStringLiteral("作業表日別"),
         columns("会社コード T, 社員番号 T employee, 年度期 T, 年月度 T, 週 I, 日IDX I, 日 T, 承認未承認フラグ I,"
                 "曜日 T, 作業IDX I, 作業番号 T job, 工程コード T process, 実績時間 I, 実績金額 I"),
         {QStringLiteral("会社コード"), QStringLiteral("社員番号"), QStringLiteral("年月度"), QStringLiteral("日IDX"),
          QStringLiteral("作業IDX")},
         {},
         // The job list finds a job's bookings, and a job-number change its rows, by half and number.
         {{QStringLiteral("会社コード"), QStringLiteral("年度期"), QStringLiteral("作業番号")}}});
    t.push_back({QStringLiteral("作業表週別"),
                 columns("会社コード T, 社員番号 T employee, 年度期 T, 年月度 T, 週 I, 作業IDX I, 作業番号 T job,"
                         "工程コード T process, 実績時間合計 I, 実績金額合計 I"),
                 {QStringLiteral("会社コード"), QStringLiteral("社員番号"), QStringLiteral("年月度"),
                  QStringLiteral("週"), QStringLiteral("作業IDX")},
                 {},
                 {{QStringLiteral("会社コード"), QStringLiteral("年度期"), QStringLiteral("作業番号")}}});
    t.push_back({QStringLiteral("作業表月度別"),
                 columns("会社コード T, 社員番号 T employee, 年度期 T, 年月度 T, 作業IDX I, 作業番号 T job,"
                         "工程コード T process, 実績時間合計 I, 実績金額合計 I, 未承認日数 I"),
                 {QStringLiteral("会社コード"), QStringLiteral("社員番号"), QStringLiteral("年月度"),
                  QStringLiteral("作業IDX")},
                 {},
                 // The job list reads one month of every employee and sums these rows per job, and a
                 // job is in use while any holds it.
                 {{QStringLiteral("会社コード"), QStringLiteral("年度期"), QStringLiteral("作業番号")},
                  {QStringLiteral("会社コード"), QStringLiteral("年月度"), QStringLiteral("年度期")}}});
    // The jobs of a unit and fiscal half. 作業責任者 keeps its number through employee changes.
    t.push_back({QStringLiteral("作業一覧"),
                 columns("会社コード T, 年度期 T, 事業所コード T office, 部門コード T department, 部課コード T section,"
                         "作業番号 T job, 作業名称 T, 作業名称ｶﾅ T, 作業責任者 T, 顧客コード T customer, 受注金額 R,"
                         "当期予定人月 R, 当期予定時間 R, 工数表示区分 I, 作業開始日 D, 完了予定日 D, 作業完了日 D,"
                         "予定時間1 I, 予定時間2 I, 予定時間3 I, 予定時間4 I, 予定時間5 I, 予定時間6 I,"
                         "予算金額1 R, 予算金額2 R, 予算金額3 R, 予算金額4 R, 予算金額5 R, 予算金額6 R"),
                 {QStringLiteral("会社コード"), QStringLiteral("年度期"), QStringLiteral("事業所コード"),
                  QStringLiteral("部門コード"), QStringLiteral("部課コード"), QStringLiteral("作業番号")}});
    return t;
}

Table backupOf(const Table &source)
{
    Table t{QStringLiteral("bkup") + source.name, source.columns, {}};
    t.columns += columns("バックアップ日時 T, バックアップ会社コード T, バックアップ社員番号 T employee");
    // A set's rows are found by its three columns, however many sets the copy holds; its
    // (社員番号, 年月度) pairs come from the index alone, already in order.
    t.indexes = {{QStringLiteral("バックアップ日時"), QStringLiteral("バックアップ会社コード"), QStringLiteral("バックアップ社員番号"),
                  QStringLiteral("社員番号"), QStringLiteral("年月度")}};
    return t;
}

// A backup set is one index row; its rows in the copies carry the set's stamp, company and maker.
QList<Table> tablesBackup()
{
    QList<Table> t;
    t.push_back({QStringLiteral("バックアップ一覧"),
                 columns("会社コード T, 社員番号 T employee, バックアップ日時 T, バックアップ事業所 T, バックアップ部門 T,"
                         "バックアップ部課 T, バックアップ社員番号 T, バックアップ対象 T, バックアップ月度自 T,"
                         "バックアップ月度至 T"),
                 {QStringLiteral("会社コード"), QStringLiteral("社員番号"), QStringLiteral("バックアップ日時")}});
    // Read from the declarations themselves: this runs while the table list is being built.
    const QList<Table> sources = tablesSchedule() + tablesRules() + tablesWork();
    for (const char *name : {"スケジュール一覧", "勤務表日別", "勤務表週別", "勤務表月度別", "作業表日別", "作業表週別",
                             "作業表月度別"})
        for (const Table &s : sources)
            if (s.name == QString::fromUtf8(name))
                t.push_back(backupOf(s));
    return t;
}

// The version of the declared schema the database was last brought to.
QList<Table> tablesSystem()
{
    return {{QStringLiteral("スキーマ版"), columns("版 T"), {}}};
}

} // namespace Schema
