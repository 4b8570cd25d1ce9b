#pragma once
#include "core/failure.h"
#include <QList>
#include <QString>

class CADO;

// The era names of 元号一覧, one table for the whole database, kept contiguous: each era ends
// the day before the next one starts; the latest normally ends 4712/12/31 (shown empty).
namespace Gengou {

struct Rec
{
    QString code;
    QString name;
    QString start; // "yyyy/mm/dd"
    QString end;   // "yyyy/mm/dd", empty for 4712/12/31
};

// Every era in start order; empty after a failed query (reported by the database class).
QList<Rec> load(CADO &db);

using Failure = ::Failure;

// The editor's check of the era at position p of the list (p = the number of eras for a new
// one): its previous era is p − 1, its next p + 1.
Failure check(const QList<Rec> &list, int p, const Rec &era);

// Stores the era (an insert when storedCode is empty, else an update of the row stored under
// it) and moves its neighbours: the previous era ends the day before it starts, the next one
// starts the day after it ends. One transaction: on any failure nothing changes.
bool save(CADO &db, const QList<Rec> &list, int p, const Rec &era, const QString &storedCode);

// Deletes the era at position r and keeps the others contiguous: a middle era's previous one
// ends the day before the next one starts, the latest era's previous one becomes open-ended,
// the earliest changes nobody. One transaction.
bool remove(CADO &db, const QList<Rec> &list, int r);

} // namespace Gengou
