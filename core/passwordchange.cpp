/*
 * Replaces one employee's password in 社員一覧, within the session's company. The old password, the
 * empty entry and the confirmation are checked in that order, and the first refusal ends the call,
 * so the update runs only with a finished hash. mayReset decides whether the old password is read
 * at all.
 */
#include "core/passwordchange.h"
#include "core/msgbox.h"
#include "core/password.h"
#include "core/session.h"

namespace PasswordChange {

bool mayReset() { return GintKojinKoushin == 4 && GblnMasterKoushin; }

Result changePassword(const QString &shainBng, const QString &oldTyped, const QString &newTyped,
                  const QString &confirmTyped)
{
    const QString title = QStringLiteral("パスワード不正");
    if (!GobjCADO)
        return Result::Failed;
    if (!mayReset()) {
        ResultTable t;
        const int n = GobjCADO->GfnclngGetData(
            QStringLiteral("select パスワード from 社員一覧 where 会社コード = ? and 社員番号 = ?"),
            {GstrKaishaCd, shainBng}, t);
        if (n < 0)
            return Result::Failed;
        // No row or a null password is answered like a wrong one. The row count is tested first
        // because reading row 0 of an empty table throws.
        if (n == 0 || t.isNull(0, 0) || !checkPassword(t.text(0, 0), oldTyped)) {
            MsgBox::warn(QStringLiteral("古いパスワードが異なります。"), title);
            return Result::WrongOld;
        }
    }
    if (newTyped.isEmpty()) { // an empty entry never logs in: it would lock the employee out
        MsgBox::warn(QStringLiteral("パスワードが未入力です。"), QStringLiteral("パスワード未入力"));
        return Result::EmptyNew;
    }
    if (confirmTyped != newTyped) {
        MsgBox::warn(QStringLiteral("確認用パスワードが異なります。"), title);
        return Result::WrongConfirmation;
    }
    const QString hash = hashPassword(newTyped);
    // Stopping here keeps an empty hash out of the row, where it would match no login.
    if (!newTyped.isEmpty() && hash.isEmpty()) {
        showHashFailure();
        return Result::Failed;
    }
    if (!GobjCADO->GfncblnExecute(QStringLiteral("update 社員一覧 set パスワード = ? where 会社コード = ? and 社員番号 = ?"),
                                  {hash, GstrKaishaCd, shainBng}, false))
        return Result::Failed;
    return Result::Saved;
}

} // namespace PasswordChange
