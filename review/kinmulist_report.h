#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class KinmuList;

// What the timesheet list hands to its spreadsheet report, from the list as it is sorted: the
// month and title texts, the three unit texts, the sort texts, one row of 16 cells per listed
// employee and the totals line.
struct KinmuListReport
{
    QString LstrNenegetudo; // "2010年 4月度"
    QString LstrTitle;      // "2010年 4月度　勤務表一覧"
    QStringList LvntShozoku; // the texts of the office, department and section combos
    QString LstrSort, LstrSortUpDown;
    QList<QVariantList> LvntKinmu; // rows × 16; columns 3..15 null without a stored month
    QVariantList LvntTotal;        // 13 cells: "合　計" and the twelve totals
};

KinmuListReport kinmuListReport(const KinmuList &list, const QStringList &shozoku, const QString &sort,
                                const QString &sortUpDown);
