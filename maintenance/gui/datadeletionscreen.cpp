/*
 * Deletes stored months of the selection made on the shared screen, through one handler for two
 * buttons, and can pass that selection to a backup screen first. The handler checks the input,
 * marks the selection as range or all months, asks, and runs the deletion with the same selection
 * the question described. After a deletion of timesheets it notifies the session when the
 * timesheet opened this screen, so that stale figures do not stay on display.
 */
#include "maintenance/gui/datadeletionscreen.h"
#include "core/gui/commandbar.h"
#include "core/gui/screens.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "maintenance/datadeletion.h"
#include "maintenance/gui/backupscreen.h"
#include "maintenance/gui/waitedrun.h"
#include "rules/kinmu_session.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

DataDeletionScreen::DataDeletionScreen() : DataSelectionScreen(QStringLiteral("データ削除"), false)
{
    // Index 0 deletes the range and index 1 all months; cmdDelete_Click() tells them apart by this
    // index alone.
    for (int i = 0; i < 2; ++i) {
        cmdDelete[i] = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), QString(), this);
        cmdDelete[i]->setObjectName(arrayName(QStringLiteral("cmdDelete"), i));
        cmdDelete[i]->setAutoDefault(false);
        connect(cmdDelete[i], &QPushButton::clicked, this, [this, i] { cmdDelete_Click(i); });
    }
    rangeRow()->addStretch(1);
    rangeRow()->addWidget(cmdDelete[0]);
    fraZenTuki = new QGroupBox(QStringLiteral("全月度削除"), this);
    fraZenTuki->setObjectName(QStringLiteral("fraZenTuki"));
    auto *all = new QHBoxLayout(fraZenTuki);
    all->addStretch(1);
    all->addWidget(cmdDelete[1]);
    // The base constructor has put title, targets and range at positions 0, 1 and 2, so position 2
    // places this frame above the range.
    mainColumn()->insertWidget(2, fraZenTuki);
    CommandBar *bar = buildCommandBar(this, {}, HardCopy::None);
    cmdBackUp = bar->insert(closeCommand(), QStringLiteral("cmdBackUp"), QStringLiteral("バックアップ"), {Qt::Key_F11},
                            [this] { cmdBackUp_Click(); });
    mainColumn()->addWidget(bar);
}

void DataDeletionScreen::cmdDelete_Click(int index)
{
    if (!MfncblnCheckInput() || !GobjCADO)
        return;
    DataSelection s = selection();
    // selection() does not set this, so the pressed button decides it; it must be set before the
    // question is built.
    s.allMonths = index == 1;
    if (!MsgBox::askYesNo(DataDeletion::question(s), QStringLiteral("データ削除確認")))
        return;
    if (runWaited([&] { return DataDeletion::run(*GobjCADO, s); }).kind != DataDeletion::Outcome::Deleted)
        return;
    // A timesheet that opened the screen shows its month again, as it is stored now.
    if (s.timesheets && MfrmCallGamen && MfrmCallGamen->screenName() == QStringLiteral("勤務表"))
        emit KinmuSessionNotice::instance().monthStoredElsewhere(GstrTargetNengetsudo);
}

void DataDeletionScreen::cmdBackUp_Click()
{
    const QString from = MstrNenGetudoFrom, to = MstrNenGetudoTo;
    auto *backup = qobject_cast<BackupScreen *>(Screens::create(QStringLiteral("バックアップ")));
    if (!backup)
        return;
    backup->MstrNenGetudoTo = to;
    // This screen's closing day: the backup then covers the employees this deletion removes.
    backup->takeEmployeeOf(*this);
    // Must precede openModal(): the backup screen reads its opening range in beforeFirstShow().
    backup->startOn(from, to);
    openModal(backup);
}
