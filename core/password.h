#pragma once
#include <QString>

// Login passwords are kept as salted argon2id hashes; the clear text is never stored or shown.
// The empty value means "no password set" and matches only an empty entry.
QString GfncstrHashPassword(const QString &clear);
// A stored entry that is not a hash (written before hashing) is compared as clear text.
bool GfncblnCheckPassword(const QString &stored, const QString &typed);
bool GfncblnIsPasswordHash(const QString &stored);

// The cost of new hashes. Test support lowers it so that suites that create many users stay
// fast; the program itself always hashes at the interactive cost.
namespace PasswordCost {
void setMinimal(bool minimal);
} // namespace PasswordCost
