#pragma once

class QWidget;

// The whole database backed up and put back, as the backup and restore screens start them
// (their F11 buttons 全データバックアップ and 全データリストア); both need update scope 4 and the
// master right. parent carries the file dialogs.

// The embedded file copied to a file the user picks (proposed: the login date, ".BAK", beside the
// database), the server's database dumped to the file of its setting; the outcome reported.
void runTotalBackUp(QWidget *parent);

// A full backup put in place of the database in use, while no other user of any company is
// logged in: the backup chosen and checked first (a cancel changes nothing), the programs sharing
// the database closed and the clocks stopped meanwhile, the session connected again and an open
// timesheet reloaded from the restored database, then clocks and programs started again.
void runTotalRestore(QWidget *parent);
