#pragma once
#include <QString>

class Screen;

// Opens データ削除, バックアップ or リストア modally over the opener, handed the month, closing
// day, unit and employee: the timesheet's hand-over values from the timesheet, the login user's
// own from anywhere else.
void openDataMaintenance(const QString &name, Screen *opener);

// Makes the three screens available and the timesheet's maintenance menu open them.
void registerDataMaintenance();
