/*
 * Asks for a range of days and an approval state, and hands both back through public members. OK
 * stores the days only after checkRange accepts them; cancelling sets them to 0, which tells the
 * opener that nothing was chosen.
 */
#include "timesheet/gui/shonindialog.h"
#include "core/gui/enterchain.h"
#include "core/gui/inputfilter.h"
#include "timesheet/gui/rowwidgets.h"
#include "core/msgbox.h"
#include "timesheet/kinmuhyo_logic.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

ShoninDialog::ShoninDialog(const QString &from, const QString &to, QWidget *parent)
    : SmallDialog(QStringLiteral("承認日付指定"), parent)
{
    auto *g = new QGridLayout(this);
    auto *lblRange = new QLabel(QStringLiteral("設定範囲"), this);
    lblRange->setObjectName(QStringLiteral("lblRange"));
    g->addWidget(lblRange, 0, 0);
    // The boxes list no days here and are filled with the opener's texts, which pass through the
    // digit check like typed ones.
    QHBoxLayout *range = buildDayRange(this, cmbIkkatuDay, QStringLiteral("lblDay"), false, m_last);
    cmbIkkatuDay[0]->setEditText(from);
    cmbIkkatuDay[1]->setEditText(to);
    g->addLayout(range, 0, 1);

    auto *fra = new QGroupBox(QStringLiteral("承認区分"), this);
    fra->setObjectName(QStringLiteral("fraShonin"));
    auto *fh = new QHBoxLayout(fra);
    const char *captions[] = {"未承認", "承認"};
    for (int i = 0; i < 2; ++i) {
        optShonin[i] = new QRadioButton(QString::fromUtf8(captions[i]), fra);
        optShonin[i]->setObjectName(arrayName(QStringLiteral("optShonin"), i));
        fh->addWidget(optShonin[i]);
    }
    optShonin[1]->setChecked(true);
    // The second button is checked before this connection exists, which agrees with MblnMishonin
    // starting as false. From then on the flag follows the first button.
    connect(optShonin[0], &QRadioButton::toggled, this, [this](bool on) { MblnMishonin = on; });
    g->addWidget(fra, 1, 0, 1, 2);

    g->addLayout(okCancelRow(cmdOK, cmdCancel, [this] { cmdOK_Click(); }, [this] { cmdCancel_Click(); }), 2, 0, 1, 2);
    (new EnterChain(this))->chain({cmbIkkatuDay[0], cmbIkkatuDay[1]}, cmdOK);
}

void ShoninDialog::cmdOK_Click()
{
    const auto c = KinmuHyoLogic::checkRange(cmbIkkatuDay[0]->currentText(), cmbIkkatuDay[1]->currentText());
    // On a refused range the dialog stays open and the focus goes to the second box for focus 1,
    // otherwise to the first.
    if (!c.ok) {
        MsgBox::show(c.message, c.title, MsgBox::Warning, MsgBox::Ok);
        cmbIkkatuDay[c.focus == 1 ? 1 : 0]->setFocus();
        return;
    }
    MintDayFrom = c.from;
    MintDayTo = c.to;
    accept();
}

void ShoninDialog::cmdCancel_Click()
{
    MintDayFrom = 0;
    MintDayTo = 0;
    close();
}
