/*
 * Brings the open job screens up to date by running their own reload handlers; a lookup that
 * yields no screen of the expected type is skipped.
 */
#include "worksheets/gui/jobscreens.h"
#include "core/gui/screens.h"
#include "worksheets/gui/sagyohyolist_screen.h"
#include "worksheets/gui/sagyoichiran_screen.h"
#include "worksheets/gui/sagyojoho_screen.h"

void refreshJobScreens()
{
    if (auto *list = qobject_cast<SagyohyoListScreen *>(Screens::find(QStringLiteral("作業表一覧"))))
        list->cmbBuka_Click();
    if (auto *jobs = qobject_cast<SagyoIchiranScreen *>(Screens::find(QStringLiteral("作業一覧")))) {
        // The index is held across the click handler, whose reload could otherwise change the
        // selection.
        const int sel = jobs->MlngSagyoSelIdx;
        jobs->cmbBuka_Click();
        jobs->MlngSagyoSelIdx = sel;
    }
    if (auto *job = qobject_cast<SagyoJohoScreen *>(Screens::find(QStringLiteral("作業情報"))))
        job->MsubSetCurSagyoJoho();
}
