#pragma once
#include <QString>
#include <functional>

// Login passwords are kept as salted argon2id hashes; the clear text is never stored or shown.
// The empty text is what a failed hash returns (the memory for it refused, say): a caller stores
// nothing then.
QString hashPassword(const QString &clear);
// A stored entry that is not a hash (written before hashing) is compared as clear text. An empty
// entry (or an empty typed password) never matches: no stored value logs anybody in unasked.
bool checkPassword(const QString &stored, const QString &typed);
// "パスワードを設定できません。" titled "パスワード設定失敗": what a caller shows after a failed hash.
void showHashFailure();

// The hashing itself, for tests that make it fail; empty: argon2id.
namespace PasswordHashing {
using Hasher = std::function<QString(const QString &clear)>;
void setHasher(Hasher hasher);
} // namespace PasswordHashing
bool isPasswordHash(const QString &stored);

// The cost of new hashes. Test support lowers it so that suites that create many users stay
// fast; the program itself always hashes at the interactive cost.
namespace PasswordCost {
void setMinimal(bool minimal);
} // namespace PasswordCost
