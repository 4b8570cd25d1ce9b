/*
 * Runs one deletion through its checks in a fixed order, where the first refusal ends the attempt,
 * and supplies the in-use verdict that such a check can return.
 */
#include "core/deletion.h"
#include "core/haita.h"
#include "core/msgbox.h"
#include "core/session.h"

QString deletionRefusedTitle() { return QStringLiteral("削除不可"); }

bool refusedInUse(int count, const QString &message)
{
    if (count > 0)
        MsgBox::warn(message, deletionRefusedTitle());
    return count != 0;
}

bool deleteGuarded(const Deletion &d)
{
    // This return comes before the exclusive-use row is taken, so it has nothing to give up.
    if (!d.right || !GobjCADO) {
        MsgBox::warn(QStringLiteral("権限が無いため削除できません。"), deletionRefusedTitle());
        return false;
    }
    const QString holder = GfncstrSetHaita(d.screen, d.key);
    // The row taken for the attempt (or none, when another holds it) goes when the attempt ends.
    struct Release
    {
        const QString &screen;
        ~Release() { GsubDeleteHaita(screen); }
    } release{d.screen};
    if (!holder.isEmpty()) {
        MsgBox::warn(QStringLiteral("「") + holder + QStringLiteral("」が使用中のため削除できません。"),
                     deletionRefusedTitle());
        return false;
    }
    if (d.refusedBefore && d.refusedBefore())
        return false;
    // A set confirm replaces the question entirely; question and questionTitle are then not read.
    if (d.confirm ? !d.confirm() : !MsgBox::askYesNo(d.question, d.questionTitle))
        return false;
    // Runs after the user's answer, so use that began while the question was open still counts.
    if (d.refusedAfter && d.refusedAfter())
        return false;
    return d.remove && d.remove();
}
