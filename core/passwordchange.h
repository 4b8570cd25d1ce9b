#pragma once
#include <QString>

// The change of an employee's login password. The new password is stored as a hash; the stored
// one is never shown. Users with update scope 4 and the master-data right may set a password
// without the old one (an administrator resetting a forgotten password).
namespace PasswordChange {

enum class Result { Saved, WrongOld, EmptyNew, WrongConfirmation, Failed };

bool mayReset();

// Checks and stores; the messages of a refusal are shown here ("パスワード不正"), a failed
// update by the database class. oldTyped is not looked at when the user may reset.
Result changePassword(const QString &shainBng, const QString &oldTyped, const QString &newTyped,
                  const QString &confirmTyped);

} // namespace PasswordChange
