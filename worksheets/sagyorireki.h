#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class CADO;

// 作業表履歴: one employee's booked minutes per job and process, month by month over a range,
// with per-month totals of job minutes, paid leave and both, and the totals over the range.
namespace SagyoRireki {

struct Line
{
    QString tourokuKey; // 年月度 and 作業IDX "00" of the line's first record (登録順)
    QString sagyoHyoji; // 作業番号：作業名称, "" without a job number
    QString koutei;
    qint64 total = 0;
    QList<qint64> minutes; // per month of the range
    QString sagyoBng() const;
};

struct History
{
    QStringList months; // "2010/ 4", in month order
    int curMonth = -1;  // position of the login's month, -1 outside the range
    QList<Line> lines;
    QList<qint64> mthSagyo, mthYuukyu, mthKinmu;
    qint64 sumSagyo = 0, sumYuukyu = 0, sumKinmu = 0;
    bool readOk = true;
    int maxMonth() const { return int(months.size()) - 1; }
};

// The months from..to (a start after the end: no months and no lines) and the employee's month
// rows over them, one line per job number and process code in that order.
History load(CADO &db, const QString &shainBng, const QString &from, const QString &to, const QString &nowKey);

// Display orders: 0 登録順, 1 作業番号順, 2 作業時間順; direction 0 昇順, any other value 降順.
QStringList orders();
bool outOfOrder(const Line &a, const Line &b, int order, int direction);
void sort(History &h, int order, int direction);

// The tables and texts of the workbook.
struct Report
{
    QString title, sheetName, hyoji, sortUpDown;
    QStringList shozoku;
    QList<QStringList> sagyoName, sagyoTime, mthTotal, sagyoTotal;
};
Report report(const History &h, const QString &yearFrom, const QString &monthFrom, const QString &yearTo,
              const QString &monthTo, const QString &from, const QString &to, const QStringList &shozoku,
              const QString &hyoji, const QString &sortUpDown);

} // namespace SagyoRireki
