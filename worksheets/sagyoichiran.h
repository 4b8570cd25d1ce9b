#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class CADO;

// One job of the job list (or a unit's no-job row, 作業番号 empty) with its plan for the six
// months of its fiscal half, the actuals booked on it, and the differences and totals.
// Dates are "yyyy/mm/dd", empty for the open end.
struct GtypSagyoRec
{
    QString 年度, 期;
    QString 事業所コード, 事業所略称, 部門コード, 部門略称, 部課コード, 部課略称;
    QString 作業番号, 作業名称, 作業名称ｶﾅ, 作業責任者, 顧客コード;
    double 受注金額 = 0;
    float 当期予定人月 = 0, 当期予定時間 = 0;
    int 工数表示区分 = 0;
    QString 作業開始日, 完了予定日, 作業完了日;
    std::array<qint64, 6> 予定時間{}, 実績時間{}, 工数差{};
    std::array<double, 6> 予算金額{}, 実績金額{}, 利益{};
    qint64 予定時間合計 = 0, 実績時間合計 = 0, 工数差合計 = 0;
    double 予算金額合計 = 0, 実績金額合計 = 0, 利益合計 = 0;

    QString nendoKi() const { return 年度 + 期; }
    bool isNoJob() const { return 作業番号.isEmpty(); }
    bool operator==(const GtypSagyoRec &) const = default;
};

// The jobs the job list shows, in display order; the job editor reads and steps through them.
inline QList<GtypSagyoRec> GtypSagyo;

namespace SagyoIchiran {

// The texts of the no-job row and of the work sheet's leave row.
QString noJobName();   // "作業番号無し／有休・半有休"
QString leaveNumber(); // "有休・半有休"

// The halves from `from` to `to` in order ("20100", "20101", "20110", …); none when from > to.
QStringList halves(const QString &from, const QString &to);

// The jobs of the company in the halves from..to, in 年度期, unit, number order, limited to an
// office (then a department, then a section) when given, with the units' short names valid on
// the closing date of the range's last month. ok is false after a failed query (reported).
QList<GtypSagyoRec> read(CADO &db, const QString &kaishaCd, const QString &nendoKiFrom, const QString &nendoKiTo,
                         const QString &jigyoshoCd, const QString &bumonCd, const QString &bukaCd, int shimebi,
                         bool *ok = nullptr);

// The job's row as stored now, found by the half, unit and number of `job` (a row of the list),
// into job's stored columns; its short names, actuals and totals stay as the list computed them.
enum class Stored { Same, Changed, Gone, Failed };
Stored readStored(CADO &db, const QString &kaishaCd, GtypSagyoRec &job);

// Adds the month rows of the work sheets of from..to into the jobs' actuals: a booked job number
// counts for the listed job of the same half; leave and rows without a job for the no-job row of
// the unit the employee belonged to on the month's closing date (company closing day). A month
// row of an employee without an affiliation on that date counts nothing.
void addActuals(CADO &db, const QString &kaishaCd, QList<GtypSagyoRec> &jobs, const QString &nendoKiFrom,
                const QString &nendoKiTo, int shimebi);

// The list's totals.
struct Totals
{
    qint64 yoteiTime = 0, jsskTime = 0, kousuuSa = 0;
    qint64 yosanKng = 0, jsskKng = 0, rieki = 0;
};
// Differences per month (plan − actual, budget − actual amount), each job's totals, and the
// list's (amount totals to whole units, halves to even).
Totals computeTotals(QList<GtypSagyoRec> &jobs);

// The sort keys of cmbSort, in item order.
enum Key { NendoKi = 0, Shozoku, SagyoBng, YoteiTime, JsskTime, KousuuSa, YosanKng, JsskKng, Rieki };
QStringList keyTexts();
struct SortChoice
{
    int key1 = Shozoku, direction1 = 0, key2 = SagyoBng, direction2 = 0;
    bool operator==(const SortChoice &) const = default;
};
// -1, 0 or 1 as job a comes before, equals or follows job b on the key and direction.
int compare(const GtypSagyoRec &a, const GtypSagyoRec &b, int key, int direction);
// The two exchange passes (first key, then the second among jobs equal on the first). selected
// is the selected index (any index past the end: "＜新規＞"); returns where that job is now, the
// first job of its half and number (jobs.size() for "＜新規＞" or a job no longer listed).
int sort(QList<GtypSagyoRec> &jobs, const SortChoice &choice, int selected);

// The 13 cells of the job's grid row (minutes as hours in the company's time display).
QStringList cells(const GtypSagyoRec &r);

// Whether any work-sheet row (day or month) of the company books the half and number.
// -1 after a failed query (reported).
int bookings(CADO &db, const QString &kaishaCd, const QString &nendoKi, const QString &sagyoBng);

// The job's deletion under the deletion guard: the right for its unit, its row of the job editor
// ("作業情報", key 年度 期 作業番号), the no-job row, the confirmation, then the bookings (the
// list's actual minutes or any work-sheet row of its half and number). True when deleted.
bool deleteJob(const GtypSagyoRec &job);
QString editorScreen(); // "作業情報"
QString lockKey(const GtypSagyoRec &job);
// The key of the job's grid row: its half, number and unit.
QString rowKey(const GtypSagyoRec &job);

// What the job-list workbook is given: the title, the unit texts, the sort texts, the total
// labels and a row of 14 texts per listed job (grid columns 0–6, an empty column, 7–12).
struct Report
{
    QString title;
    QStringList shozoku, hyoji, totalTime, totalMoney;
    QList<QStringList> sagyo;
    QString sheetName;
};

} // namespace SagyoIchiran
