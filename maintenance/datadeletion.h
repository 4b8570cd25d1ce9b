#pragma once
#include "maintenance/dataselection.h"

class CADO;

// データ削除: the stored schedules, timesheets and work sheets of a selection go in one
// transaction; an all-months deletion takes the employees' paid-leave rows with them, a range
// deletion recounts them afterwards.
namespace DataDeletion
{

// The seven month tables in the order they are cleared (the schedules first, always).
QStringList tables();

// "2010年 4月度 ～ 2010年 6月度のデータを削除します。" CR "よろしいですか？", or for all months
// "全てのデータを削除します。" CR "よろしいですか？".
QString question(const DataSelection &s);

struct Outcome
{
    enum Kind { Deleted, Refused, Failed } kind = Failed;
    QString message, title; // what the screen shows (empty: nothing more, already reported)
    QStringList employees;  // whose months went
};

// The checks, the deletion and the paid-leave follow-up. Refused: nothing was changed (out of the
// user's update scope, or another user has a concerned sheet open). Failed: rolled back.
Outcome run(CADO &db, const DataSelection &s);

} // namespace DataDeletion
