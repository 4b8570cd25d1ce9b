/*
 * Lists the backup sets, shows the details of the selected one and restores or deletes it on
 * confirmation. MtypBackUpList is the shared state: MsubGetBackUpList reads it, MsubSetBackUpList
 * puts it in the grid, and selected() uses the grid's current row as an index into it. Rows and
 * list must therefore keep the same order, and a new reading has to be followed by a new showing.
 * The buttons, the row menu and the grid's signals lead to the same click methods.
 */
#include "maintenance/gui/restorescreen.h"
#include "core/gui/commandbar.h"
#include "core/gui/listgrid.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "maintenance/gui/totalbackup.h"
#include "maintenance/gui/waitedrun.h"
#include "rules/kinmu_session.h"
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

RestoreScreen::RestoreScreen() : Screen(QStringLiteral("リストア"))
{
    auto *v = new QVBoxLayout(this);
    v->addWidget(titleLabel(QStringLiteral("リストア")));
    auto *listLabel = new QLabel(QStringLiteral(" バックアップ一覧"), this);
    listLabel->setObjectName(QStringLiteral("lblBackUpList"));
    v->addWidget(listLabel);
    fxgBackUpList = new ListGrid(QStringLiteral("fxgBackUpList"), this, false);
    fxgBackUpList->setHeaders({QStringLiteral("No."), QStringLiteral("バックアップ日時")});
    fxgBackUpList->listModel()->setAlignments({Qt::AlignRight | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter});
    v->addWidget(fxgBackUpList, 1);

    auto *details = new QGridLayout;
    // Each entry holds the heading's object name, its caption and the value label's object name.
    const char *rows[][3] = {{"lblTtlTaishou", " 対象", "lblTaishou"},   {"lblTtlJigyosho", " 事業所", "lblJigyosho"},
                             {"lblTtlBumon", " 部門", "lblBumon"},       {"lblTtlBuka", " 部課", "lblBuka"},
                             {"lblTtlName", " 氏名", "lblName"},         {"lblTtlGetudo", " 月度", "lblGetudo"}};
    // Addresses of the members, so that the loop can create each label and store it. The order
    // must match rows: at i = 4 the caption 氏名 and the name lblName meet &lblName, and a swap
    // would show values beside the wrong heading.
    QLabel **values[] = {&lblTaishou, &lblJigyosho, &lblBumon, &lblBuka, &lblName, &lblGetudo};
    for (int i = 0; i < 6; ++i) {
        auto *heading = new QLabel(QString::fromUtf8(rows[i][1]), this);
        heading->setObjectName(QString::fromUtf8(rows[i][0]));
        *values[i] = new QLabel(this);
        (*values[i])->setObjectName(QString::fromUtf8(rows[i][2]));
        (*values[i])->setMinimumWidth(240);
        details->addWidget(heading, i, 0);
        details->addWidget(*values[i], i, 1);
    }
    v->addLayout(details);

    auto *bar = new CommandBar(this, CommandBar::Labels::Above, this);
    cmdRestore = new QPushButton(QStringLiteral("実行"), this);
    cmdRestore->setObjectName(QStringLiteral("cmdRestore"));
    cmdRestore->setAutoDefault(false);
    connect(cmdRestore, &QPushButton::clicked, this, &RestoreScreen::cmdRestore_Click);
    cmdDelete = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), QString(), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdDelete->setAutoDefault(false);
    connect(cmdDelete, &QPushButton::clicked, this, &RestoreScreen::cmdDelete_Click);
    auto *actions = new QHBoxLayout;
    actions->addWidget(cmdRestore);
    actions->addWidget(cmdDelete);
    actions->addStretch(1);
    v->addLayout(actions);
    bar->addStretch();
    cmdTotalRestore = bar->add(QStringLiteral("cmdTotalRestore"), QStringLiteral("全データリストア"), {Qt::Key_F11},
                               [this] { cmdTotalRestore_Click(); });
    QPushButton *close = bar->addClose();
    v->addWidget(bar);
    // Enter is tied to closing rather than to 実行, which overwrites data.
    setEnterButton(close);

    MenuExecute = new QMenu(this);
    MenuExecute->setObjectName(QStringLiteral("MenuExecute"));
    MenuExecute->addAction(QStringLiteral("削除"), this, &RestoreScreen::cmdDelete_Click);
    MenuExecute->addAction(QStringLiteral("実行"), this, &RestoreScreen::cmdRestore_Click);
    fxgBackUpList->setRowMenu(MenuExecute);
    connect(fxgBackUpList, &ListGrid::deleteRequested, this, &RestoreScreen::cmdDelete_Click);
    connect(fxgBackUpList, &ListGrid::rowActivated, this, [this] {
        if (selected() >= 0)
            cmdRestore_Click();
    });
    // The connection belongs to the selection model the grid has at this moment. Giving the view
    // another model would create a new selection model, and the details would no longer follow the
    // selection.
    connect(fxgBackUpList->selectionModel(), &QItemSelectionModel::selectionChanged, this, &RestoreScreen::showDetails);
    addMenuClose();
}

void RestoreScreen::beforeFirstShow()
{
    WaitPointer wait;
    MsubGetBackUpList();
    MsubSetBackUpList();
    // Both rights are needed: scope 4 without the master right leaves the button disabled, as does
    // scope 3 with it.
    const bool all = GintKojinKoushin >= 4 && GblnMasterKoushin;
    cmdTotalRestore->setEnabled(all);
}

void RestoreScreen::MsubGetBackUpList()
{
    bool ok = false;
    MtypBackUpList = GobjCADO ? BackupSets::sets(*GobjCADO, &ok) : QList<BackupSets::Set>();
}

void RestoreScreen::MsubSetBackUpList()
{
    QList<ListGrid::Row> rows;
    // The row key counts from 0 like the list, the number shown from 1; the first set has key "0"
    // and No. 1. The questions use r + 1 to name the number the user sees.
    for (int i = 0; i < MtypBackUpList.size(); ++i)
        rows.push_back({QString::number(i), {QString::number(i + 1), MtypBackUpList[i].stamp}});
    fxgBackUpList->showRows(rows);
    const bool any = !rows.isEmpty();
    cmdRestore->setEnabled(any);
    cmdDelete->setEnabled(any);
    if (any)
        fxgBackUpList->selectRow(0);
    // Called directly because an empty list selects nothing, and the labels would otherwise keep
    // the details of a set that is gone.
    showDetails();
}

int RestoreScreen::selected() const
{
    const int r = fxgBackUpList->currentRow();
    // Covers both a grid without a current row and a row beyond the list, so callers need only
    // test for a negative result.
    return r >= 0 && r < MtypBackUpList.size() ? r : -1;
}

void RestoreScreen::showDetails()
{
    const int r = selected();
    // A default set stands for no selection and supplies the label texts; months() is asked only
    // of a real one.
    const BackupSets::Set s = r >= 0 ? MtypBackUpList[r] : BackupSets::Set();
    lblTaishou->setText(s.target);
    lblJigyosho->setText(s.jigyosho);
    lblBumon->setText(s.bumon);
    lblBuka->setText(s.buka);
    lblName->setText(s.name);
    lblGetudo->setText(r >= 0 ? s.months() : QString());
}

void RestoreScreen::cmdRestore_Click()
{
    const int r = selected();
    if (r < 0 || !GobjCADO)
        return;
    // A copy, so that the set asked about is the set restored, whatever happens to the list while
    // the question is open.
    const BackupSets::Set set = MtypBackUpList[r];
    if (!MsgBox::askYesNo(BackupSets::restoreQuestion(r + 1, set.stamp), QStringLiteral("リストア確認")))
        return;
    // runWaited has already shown any message the outcome carries; here only success goes on.
    if (runWaited([&] { return BackupSets::restore(*GobjCADO, set); }).kind != BackupSets::Outcome::Done)
        return;
    // Announced only if the set holds more than schedules, this screen was opened from 勤務表, and
    // the month handed over is still the current target month. The caller is tested for null
    // before its name is read.
    if (!set.schedulesOnly() && MfrmCallGamen && MfrmCallGamen->screenName() == QStringLiteral("勤務表")
        && MstrNenGetudoTo == GstrTargetNengetsudo)
        emit KinmuSessionNotice::instance().monthStoredElsewhere(GstrTargetNengetsudo);
}

void RestoreScreen::cmdDelete_Click()
{
    const int r = selected();
    if (r < 0 || !GobjCADO)
        return;
    if (!MsgBox::askYesNo(BackupSets::removeQuestion(r + 1, MtypBackUpList[r].stamp), QStringLiteral("削除確認")))
        return;
    WaitPointer wait;
    // After a failed removal the list stays as shown.
    if (!BackupSets::remove(*GobjCADO, MtypBackUpList[r]))
        return;
    // Removal shifts the positions, so the list is read again: with No. 2 of three deleted, the
    // former No. 3 becomes No. 2. The selection returns to the first row.
    MsubGetBackUpList();
    MsubSetBackUpList();
}

void RestoreScreen::cmdTotalRestore_Click()
{
    // The list keeps the sets it showed: they are those of the database that was replaced.
    runTotalRestore(this);
}
