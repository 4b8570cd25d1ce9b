#pragma once
#include "core/failure.h"
#include <QString>

// What the record logic of a unit editor reads of the editor besides the typed fields.
namespace Organisation {

struct EditState
{
    int mode = 2;         // 1 new, 2 from a list, 0 reference (saved like 2)
    bool inserted = false; // a new record has been stored once: later saves update it
    QString simeDate;     // the reference date
    QString nengetsudo;   // its month key (the jobs' fiscal half)
    QString motoCd;       // the code as loaded or last saved; empty for a new record
    QString motoStart;    // 設置開始日 as loaded or last saved

    bool isNewInsert() const { return mode == 1 && !inserted; }
};

// The first failed rule of a check: message, title and the objectName of the field to focus.
// dbError: a query of the check failed (the database class has reported it); the save is refused
// without a message of its own.
using Failure = ::Failure;

} // namespace Organisation
