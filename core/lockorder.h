#pragma once

class CADO;
class QString;

// The one lock order of an employee's data: a transaction that writes his month tables (勤務表…,
// 作業表…) takes his 社員一覧 row first, as those that write the row itself (his renumbering, his
// deletion, his price) do by writing it first. Two of them then wait for each other instead of
// each holding what the other needs. Held to the end of the caller's transaction by a write that
// changes nothing. False when the statement failed (the database class's lastErrorText says why)
// or the row is not there (deleted or renumbered by another user meanwhile): nothing is to be
// written for him then.
bool holdEmployee(CADO &db, const QString &shainBng);
