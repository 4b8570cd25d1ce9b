/*
 * Adds two actions to the shared selection screen: a backup of the selected months and a backup of
 * the whole database. The first button goes into the range row that the base constructor has
 * built, the second into the command bar before the close command. A click on the first passes the
 * input check, takes the selection, asks for confirmation and only then starts the waited run, so
 * a refusal leaves nothing written.
 */
#include "maintenance/gui/backupscreen.h"
#include "core/clock.h"
#include "core/gui/commandbar.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "maintenance/backupsets.h"
#include "maintenance/gui/totalbackup.h"
#include "maintenance/gui/waitedrun.h"
#include <QGroupBox>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

BackupScreen::BackupScreen() : DataSelectionScreen(QStringLiteral("バックアップ"), true)
{
    cmdBackUp = new QPushButton(QStringLiteral("実行"), fraSiteiTuki);
    cmdBackUp->setObjectName(QStringLiteral("cmdBackUp"));
    cmdBackUp->setAutoDefault(false);
    rangeRow()->addStretch(1);
    rangeRow()->addWidget(cmdBackUp);
    connect(cmdBackUp, &QPushButton::clicked, this, &BackupScreen::cmdBackUp_Click);
    CommandBar *bar = buildCommandBar(this, {}, HardCopy::None);
    cmdTotalBackUp = bar->insert(closeCommand(), QStringLiteral("cmdTotalBackUp"), QStringLiteral("全データバックアップ"),
                                 {Qt::Key_F11}, [this] { cmdTotalBackUp_Click(); });
    mainColumn()->addWidget(bar);
}

void BackupScreen::beforeFirstShow()
{
    DataSelectionScreen::beforeFirstShow();
    // Both conditions must hold: update scope 4 without the master right leaves the button
    // disabled.
    const bool all = GintKojinKoushin >= 4 && GblnMasterKoushin;
    cmdTotalBackUp->setEnabled(all);
}

void BackupScreen::cmdBackUp_Click()
{
    if (!MfncblnCheckInput() || !GobjCADO)
        return;
    const DataSelection s = selection();
    const QString target = BackupSets::targetText(s.timesheets, s.schedules);
    // Taken before the question, so the set is stamped with the time of the click, however long
    // the question stays open.
    const QString at = BackupSets::stamp(Clock::now());
    if (!MsgBox::askYesNo(BackupSets::backupQuestion(s.from, s.to, target), QStringLiteral("バックアップ確認")))
        return;
    const QStringList units = unitTexts();
    runWaited([&] { return BackupSets::backup(*GobjCADO, s, {units[0], units[1], units[2], units[3]}, at); });
}

void BackupScreen::cmdTotalBackUp_Click()
{
    runTotalBackUp(this);
}
