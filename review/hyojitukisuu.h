#pragma once
#include <QString>
#include <QStringList>

// The login user's display periods of the history lists (" 1" … "12"): the timesheet history, the
// holiday-work and substitute-workday lists, the work-sheet history.
namespace HyojiTukisuu {

// The twelve texts a period may hold, ascending.
const QStringList &periods();

// Writes the three into the user's row of 社員一覧 in one statement, then takes them as the
// session's copies. False, with the copies unchanged, when the statement failed (reported) or a
// text is not a period.
bool store(const QString &kinmuRireki, const QString &kyushutsuIchiran, const QString &sagyoRireki);

} // namespace HyojiTukisuu
