#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

// An employee's stored month totals (勤務表月度別) over a range of months, side by side: 28 items
// per month (eleven durations in minutes, seventeen day counts) and the sum of each over the
// whole range. The timesheet history shows six months of it at a time and hands all of it to its
// workbook.
namespace KinmuRireki {

constexpr int kItems = 28;
constexpr int kDurations = 11; // items 0..10 are minutes, the rest day counts
constexpr int kShoteiItem = 11; // 所定出勤日数: a month below 1 shows blank cells

struct Item
{
    const char *titleName; // lblTtl… with its caption
    const char *caption;
    const char *cellName;  // the six value cells lbl…_0 … _5
    const char *totalName; // lblTotal…
    const char *column;    // the column of 勤務表月度別
};
const std::array<Item, kItems> &items();

// "2010 4" → "2010/ 4"
QString monthLabel(const QString &nengetsudo);

struct History
{
    QStringList labels;                        // one per month of the range, in month order
    QList<std::array<qint64, kItems>> values;  // per month position; zeros for a month not stored
    std::array<qint64, kItems> totals{};       // over every month of the range
    int nowIdx = -1;                           // position of the login's month, -1 outside
    bool readOk = true;                        // false: the query failed (reported by the database class)

    int maxIdx() const { return int(labels.size()) - 1; }
    bool isEmpty() const { return labels.isEmpty(); }
    // The cell of an item in a month: blank for a month without prescribed days, else hours in
    // the company's display (durations, zero shown as zero) or plain digits (counts).
    QString cell(int item, int pos) const;
    QString total(int item) const;
};

// Reads the months from..to (month keys; a start after the end gives an empty range and no query)
// of the employee in the session's company; nowKey marks the login's month.
History read(const QString &shainBng, const QString &from, const QString &to, const QString &nowKey);

// What the history's workbook receives: every month of the range, not only the six shown.
struct Source
{
    QString title;
    QStringList shozoku;             // the four unit and employee texts as shown
    QList<QVariantList> kinmu;       // 29 rows (0 the month labels; counts as numbers) by month positions
    QStringList total;               // 29 rows, 0 "合計時間"
};
Source source(const History &h, const QString &yearFrom, const QString &monthFrom, const QString &yearTo,
              const QString &monthTo, const QStringList &shozoku);

} // namespace KinmuRireki
