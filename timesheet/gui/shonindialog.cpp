#include "timesheet/gui/shonindialog.h"
#include "core/gui/inputfilter.h"
#include "core/msgbox.h"
#include "timesheet/kinmuhyo_logic.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

ShoninDialog::ShoninDialog(const QString &from, const QString &to, QWidget *parent)
    : Screen(QStringLiteral("承認日付指定"), Kind::Dialog, parent)
{
    auto *g = new QGridLayout(this);
    auto *lblRange = new QLabel(QStringLiteral("設定範囲"), this);
    lblRange->setObjectName(QStringLiteral("lblRange"));
    g->addWidget(lblRange, 0, 0);
    auto *range = new QHBoxLayout;
    const QString texts[] = {from, to};
    for (int i = 0; i < 2; ++i) {
        auto *c = new QComboBox(this);
        c->setObjectName(GfncstrArrayName(QStringLiteral("cmbIkkatuDay"), i));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setFixedWidth(52);
        c->setEditText(texts[i]);
        Input::installKeyFilter(c->lineEdit(), KeyKind::Decimal);
        connect(c->lineEdit(), &QLineEdit::textChanged, this, [this, c] { GsubNumInputCheck(m_last, c->lineEdit(), 2, 0); });
        cmbIkkatuDay[i] = c;
        auto *day = new QLabel(QStringLiteral("日"), this);
        day->setObjectName(GfncstrArrayName(QStringLiteral("lblDay"), i));
        range->addWidget(c);
        range->addWidget(day);
        if (i == 0) {
            auto *ft = new QLabel(QStringLiteral("～"), this);
            ft->setObjectName(QStringLiteral("lblFromTo"));
            range->addWidget(ft);
        }
    }
    g->addLayout(range, 0, 1);

    auto *fra = new QGroupBox(QStringLiteral("承認区分"), this);
    fra->setObjectName(QStringLiteral("fraShonin"));
    auto *fh = new QHBoxLayout(fra);
    const char *captions[] = {"未承認", "承認"};
    for (int i = 0; i < 2; ++i) {
        optShonin[i] = new QRadioButton(QString::fromUtf8(captions[i]), fra);
        optShonin[i]->setObjectName(GfncstrArrayName(QStringLiteral("optShonin"), i));
        fh->addWidget(optShonin[i]);
    }
    optShonin[1]->setChecked(true);
    connect(optShonin[0], &QRadioButton::toggled, this, [this](bool on) { MblnMishonin = on; });
    g->addWidget(fra, 1, 0, 1, 2);

    g->addLayout(MfncOkCancelRow(cmdOK, cmdCancel), 2, 0, 1, 2);
    connect(cmdOK, &QPushButton::clicked, this, &ShoninDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &ShoninDialog::cmdCancel_Click);
    MsubSetKey(Qt::Key_F11, cmdOK);
    MsubSetKey(Qt::Key_F12, [this] { cmdCancel_Click(); });
}

void ShoninDialog::cmdOK_Click()
{
    const auto c = KinmuHyoLogic::MfncCheckRange(cmbIkkatuDay[0]->currentText(), cmbIkkatuDay[1]->currentText());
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

bool ShoninDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (Screen::eventFilter(watched, event))
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (watched == cmbIkkatuDay[0]->lineEdit()) {
        cmbIkkatuDay[1]->setFocus();
        return true;
    }
    if (watched == cmbIkkatuDay[1]->lineEdit()) {
        cmdOK->setFocus();
        return true;
    }
    return false;
}
