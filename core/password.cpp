/*
 * Turns typed passwords into argon2id strings through libsodium and checks typed ones against the
 * stored entry. Hashing and checking both ask sodiumReady before they call the library, so it is
 * initialised on first use, and a failed start gives an empty hash or a false check. The cost flag
 * and the replacement hasher are process-wide and affect new hashes only.
 */
#include "core/password.h"
#include "core/msgbox.h"
#include <sodium.h>

namespace {
bool sodiumReady()
{
    // sodium_init returns 1 when the library is already initialised, so only a negative value is a
    // failure. The first result is kept for the whole process.
    static const bool ok = sodium_init() >= 0;
    return ok;
}
bool g_minimal = false;
PasswordHashing::Hasher g_hasher;
} // namespace

void PasswordCost::setMinimal(bool minimal) { g_minimal = minimal; }
void PasswordHashing::setHasher(Hasher hasher) { g_hasher = std::move(hasher); }

void showHashFailure()
{
    MsgBox::warn(QStringLiteral("パスワードを設定できません。"), QStringLiteral("パスワード設定失敗"));
}

QString hashPassword(const QString &clear)
{
    if (g_hasher)
        return g_hasher(clear);
    if (clear.isEmpty() || !sodiumReady())
        return QString(QLatin1String(""));
    const QByteArray utf8 = clear.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Interactive limits: a login waits well under a second.
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          g_minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          g_minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return QString(QLatin1String(""));
    return QString::fromLatin1(out);
}

bool isPasswordHash(const QString &stored) { return stored.startsWith(QLatin1String("$argon2")); }

bool checkPassword(const QString &stored, const QString &typed)
{
    if (stored.isEmpty() || typed.isEmpty())
        return false;
    if (!sodiumReady())
        return false;
    if (!isPasswordHash(stored)) {
        // A clear-text entry written before passwords were hashed; the login replaces it.
        const QByteArray s = stored.toUtf8();
        const QByteArray t = typed.toUtf8();
        // sodium_memcmp takes one length for both buffers, so the sizes have to agree first.
        return s.size() == t.size() && sodium_memcmp(s.constData(), t.constData(), size_t(s.size())) == 0;
    }
    const QByteArray s = stored.toLatin1();
    const QByteArray t = typed.toUtf8();
    // The stored string carries its own salt and cost, so hashes made at either cost verify here.
    return crypto_pwhash_str_verify(s.constData(), t.constData(), static_cast<unsigned long long>(t.size())) == 0;
}
