/*
 * Lets the user choose three display periods and stores them together. The constructor builds one
 * row per period, beforeFirstShow selects the session's current values, and cmdOK_Click checks and
 * stores the choice. The three share the index order timesheet history, holiday-work list,
 * work-sheet history, which has to stay the same in all of them.
 */
#include "review/gui/hyojitukisuudialog.h"
#include "core/msgbox.h"
#include "core/session.h"
#include "review/hyojitukisuu.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

HyojiTukisuuDialog::HyojiTukisuuDialog(QWidget *parent)
    : SmallDialog(QStringLiteral("表示月数設定"), parent, Keys::EnterEscape)
{
    auto *v = new QVBoxLayout(this);
    v->addWidget(titleLabel(QStringLiteral("表示月数設定")));
    auto *notion = new QLabel(QStringLiteral("初期表示する月数を選択して下さい。"), this);
    notion->setObjectName(QStringLiteral("lblNotion"));
    v->addWidget(notion);
    auto *g = new QGridLayout;
    // The row number is also the index into cmbMonth and goes into the object names, so reordering
    // these rows changes which period a combo box stands for.
    const char *rows[][2] = {{"lblKinmuRireki", " 勤務表履歴"}, {"lblKyuFurishutuList", " 休出・振出一覧"}, {"Label4", " 作業表履歴"}};
    for (int i = 0; i < 3; ++i) {
        auto *t = new QLabel(QString::fromUtf8(rows[i][1]), this);
        t->setObjectName(QString::fromUtf8(rows[i][0]));
        t->setFrameShape(QFrame::Panel);
        auto *chokkin = new QLabel(QStringLiteral("直近"), this);
        chokkin->setObjectName(arrayName(QStringLiteral("lblChokkin"), i));
        cmbMonth[i] = new QComboBox(this);
        cmbMonth[i]->setObjectName(arrayName(QStringLiteral("cmbMonth"), i));
        cmbMonth[i]->addItems(HyojiTukisuu::periods());
        // Adding items to an empty combo box selects the first one; this clears it, so a period is
        // never preset by accident.
        cmbMonth[i]->setCurrentIndex(-1);
        auto *month = new QLabel(QStringLiteral("ヶ月"), this);
        month->setObjectName(arrayName(QStringLiteral("lblMonth"), i));
        g->addWidget(t, i, 0);
        g->addWidget(chokkin, i, 1);
        g->addWidget(cmbMonth[i], i, 2);
        g->addWidget(month, i, 3);
    }
    v->addLayout(g);
    v->addLayout(okCancelRow(cmdOK, cmdClose, [this] { cmdOK_Click(); }));
    // The form's own name for its cancel button.
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    setEnterButton(cmdOK);
}

void HyojiTukisuuDialog::beforeFirstShow()
{
    // A stored text that is no period selects nothing: the user chooses one.
    const QString *periods[] = {&GstrKinmuRirekiKikan, &GstrKyushutsuIchiranKikan, &GstrSagyoRirekiKikan};
    for (int i = 0; i < 3; ++i)
        cmbMonth[i]->setCurrentIndex(cmbMonth[i]->findText(*periods[i]));
}

void HyojiTukisuuDialog::cmdOK_Click()
{
    // The boxes are checked in row order, and the first one without a choice gets the focus after
    // the warning. Nothing is stored unless all three are chosen.
    for (QComboBox *c : cmbMonth) {
        if (c->currentIndex() < 0) {
            MsgBox::warn(QStringLiteral("表示月数が未選択です。"), QStringLiteral("表示月数未選択"));
            c->setFocus();
            return;
        }
    }
    // The wait pointer starts after the checks, so that the warning above is not shown under it.
    WaitPointer wait;
    if (!HyojiTukisuu::store(cmbMonth[0]->currentText(), cmbMonth[1]->currentText(), cmbMonth[2]->currentText()))
        return; // reported; the dialog stays with the chosen values
    accept();
}
