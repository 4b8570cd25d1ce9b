#pragma once
#include "core/schema.h"
#include <QList>
#include <QString>
#include <QStringList>

// The items a payroll text file may carry: every column of the month row 勤務表月度別, as its
// declaration lists them, and four items derived from that row. The template rows of
// 検索出力項目, the item selection and the export all take the names from here, so that no second
// list can drift from the table.
namespace KyuyoItems {

// A derived item: the weighted sum of month-row columns, divided by `divisor` (the half days of
// （半）有休日数 count 1 of 2).
struct Derived
{
    struct Term
    {
        QString column;
        int weight;
    };
    QString name;
    QList<Term> terms;
    int divisor = 1;
};

const QList<Derived> &derived();
const Derived *findDerived(const QString &name);

// The month-row columns in declared order, then the derived items.
QStringList catalogue();

// Items whose name holds "合計" are minutes, written as hour text.
bool isHours(const QString &name);

// One 検索出力項目 row per catalogue item for the template company and employee "　", numbered in
// catalogue order from 1, none chosen.
QList<Schema::Row> templateRows();

} // namespace KyuyoItems
