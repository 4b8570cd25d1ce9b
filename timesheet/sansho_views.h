#pragma once
#include <QString>
#include <QVariantList>

// What the timesheet's reference views look up: the shown employee's office, department,
// section and his record as they stood on the closing date of the month shown. Each reader
// returns the row's columns in the table's order (select *), with the parents' short names
// appended, or an empty list when nothing is valid on the date (or the query failed).
namespace SanshoViews {

// 事業所一覧 valid on the date (設置開始日 <= date <= 設置有効日).
QVariantList jigyosho(const QString &simeDate, const QString &jigyoshoCd);
// 部門一覧 valid on the date under an office valid on it; column 10: the office's 事業所略称.
QVariantList bumon(const QString &simeDate, const QString &jigyoshoCd, const QString &bumonCd);
// 部課一覧 valid on the date under an office and a department valid on it; columns 14 and 15:
// the office's 事業所略称 and the department's 部門略称.
QVariantList buka(const QString &simeDate, const QString &jigyoshoCd, const QString &bumonCd, const QString &bukaCd);
// The employee has a 所属履歴 row of any period (without one his record view opens nothing).
bool hasShozoku(const QString &shainBng);
// An end date as the views show it: empty for the open end "4712/12/31", else "yyyy/mm/dd".
QString endDate(const QVariant &v);

} // namespace SanshoViews
