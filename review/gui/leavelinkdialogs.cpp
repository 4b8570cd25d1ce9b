/*
 * Two dialogs that edit the links between a worked day and its days off through a logic object,
 * which they hold by reference and which must outlive them. Each choice in a combo goes straight
 * to that object, and OK has it accept the choices and keeps the outcome for the caller to read.
 * The first dialog redraws its fields from the object after each choice, with a flag that keeps
 * the redraw from counting as a choice; the second fills its single combo once.
 */
#include "review/gui/leavelinkdialogs.h"
#include "core/gui/layout.h"
#include "core/input.h"
#include "core/msgbox.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Layout::caption;
using Layout::Frame;

namespace {

QLabel *value(QWidget *parent, const QString &name)
{
    return Layout::cell(parent, name, {}, Qt::AlignLeft, Frame::Box, {180, 0});
}

// The times go in as they are and only the minutes are converted, giving a text such as
// 09:00～18:00 followed by the hours in brackets.
QString kinmuText(const QString &in, const QString &out, int minutes)
{
    return in + QStringLiteral("～") + out + QStringLiteral(" (") + GfncstrMinToHour(minutes, false)
           + QStringLiteral("Ｈ）");
}

} // namespace

DaikyuSetteiDialog::DaikyuSetteiDialog(LeaveLinks::DaikyuSettei &logic, QWidget *parent)
    : SmallDialog(QStringLiteral("代休設定"), parent, Keys::EnterEscape), m_logic(logic)
{
    auto *v = new QVBoxLayout(this);
    auto *title = titleLabel(QStringLiteral("代休設定"));
    title->setObjectName(QStringLiteral("lblTitle1"));
    v->addWidget(title);
    auto *g = new QGridLayout;
    g->addWidget(caption(this, QStringLiteral(" 休出日"), QStringLiteral("lblTtlKyushutu"), Frame::Panel), 0, 0);
    g->addWidget(lblKyushutu = value(this, QStringLiteral("lblKyushutu")), 0, 1, 1, 2);
    g->addWidget(caption(this, QStringLiteral(" 勤務時間"), QStringLiteral("lblTtlKinmu"), Frame::Panel), 1, 0);
    g->addWidget(lblKinmu = value(this, QStringLiteral("lblKinmu")), 1, 1, 1, 2);
    const char *captions[] = {" 代休（１）", " 代休（２）"};
    for (int k = 0; k < 2; ++k) {
        g->addWidget(caption(this, QString::fromUtf8(captions[k]), arrayName(QStringLiteral("lblTtlDaikyuDate"), k),
                             Frame::Panel),
                     2 + k, 0);
        cmbDaikyuDate[k] = new QComboBox(this);
        cmbDaikyuDate[k]->setObjectName(arrayName(QStringLiteral("cmbDaikyuDate"), k));
        cmbDaikyuDate[k]->setMinimumWidth(160);
        cmbDaikyuKind[k] = new QComboBox(this);
        cmbDaikyuKind[k]->setObjectName(arrayName(QStringLiteral("cmbDaikyuKind"), k));
        lblDaikyuTime[k] = new QLabel(this);
        lblDaikyuTime[k]->setObjectName(arrayName(QStringLiteral("lblDaikyuTime"), k));
        lblDaikyuTime[k]->hide();
        g->addWidget(cmbDaikyuDate[k], 2 + k, 1);
        g->addWidget(cmbDaikyuKind[k], 2 + k, 2);
        connect(cmbDaikyuDate[k], &QComboBox::currentIndexChanged, this, [this, k](int i) {
            // refresh() sets the indexes itself; without this return each change it makes would
            // come back as a user's choice and call refresh() again.
            if (m_filling)
                return;
            const Failure f = m_logic.chooseDate(k, i);
            // Runs before the warning and also after a failure, so the combos already show what
            // the logic object holds, not the entry just clicked. Both lines are redrawn, not only
            // line k.
            refresh();
            if (f.failed())
                MsgBox::warn(f.message, f.title);
        });
        connect(cmbDaikyuKind[k], &QComboBox::currentIndexChanged, this, [this, k](int i) {
            if (m_filling)
                return;
            m_logic.chooseKind(k, i);
            refresh();
        });
    }
    g->addWidget(caption(this, QStringLiteral(" 未消化時間"), QStringLiteral("Label4"), Frame::Panel), 4, 0);
    g->addWidget(lblMishoka = value(this, QStringLiteral("lblMishoka")), 4, 1, 1, 2);
    v->addLayout(g);
    v->addLayout(okCancelRow(cmdOK, cmdCancel, [this] { cmdOK_Click(); }));
    // cmdOK is null until okCancelRow() has created it, so this has to come after that call.
    setEnterButton(cmdOK);

    const WorkdayLists::Kyushutu &row = m_logic.row();
    lblKyushutu->setText(row.休出日);
    lblKinmu->setText(kinmuText(row.出勤時刻, row.退勤時刻, row.勤務時間));
    // The combos are still empty here; this first call loads their items and indexes, and the flag
    // keeps the handlers connected above quiet.
    refresh();
}

void DaikyuSetteiDialog::refresh()
{
    // Stays set for the whole redraw, because clear(), addItems() and setCurrentIndex() can each
    // emit currentIndexChanged.
    m_filling = true;
    for (int k = 0; k < 2; ++k) {
        // The lists are loaded when the number of dates differs, as on the first call, where the
        // combo has 0 entries. The kinds are reloaded together with the dates, and with an equal
        // count only the indexes and states below are updated.
        if (cmbDaikyuDate[k]->count() != m_logic.dateItems(k).size()) {
            cmbDaikyuDate[k]->clear();
            cmbDaikyuDate[k]->addItems(m_logic.dateItems(k));
            cmbDaikyuKind[k]->clear();
            cmbDaikyuKind[k]->addItems(m_logic.kindItems(k));
        }
        // Has to follow the reload, since clear() drops the selection and addItems() on an empty
        // combo selects the first entry.
        cmbDaikyuDate[k]->setCurrentIndex(m_logic.dateIndex(k));
        cmbDaikyuKind[k]->setCurrentIndex(m_logic.kindIndex(k));
        // A locked line still shows its date but cannot be changed; the kind has its own
        // condition.
        cmbDaikyuDate[k]->setEnabled(!m_logic.locked(k));
        cmbDaikyuKind[k]->setEnabled(m_logic.kindEnabled(k));
        lblDaikyuTime[k]->setText(QString::number(m_logic.minutes(k)));
    }
    lblMishoka->setText(GfncstrMinToHour(m_logic.mishoka(), false));
    m_filling = false;
}

void DaikyuSetteiDialog::cmdOK_Click()
{
    // On failure the dialog stays open for a correction, nothing is accepted, and m_outcome keeps
    // its initial Unchanged.
    const Failure f = m_logic.check();
    if (f.failed()) {
        MsgBox::warn(f.message, f.title);
        return;
    }
    WaitPointer wait;
    // The outcome is stored before the dialog's own accept() closes it, so the caller can read
    // outcome() afterwards.
    m_outcome = m_logic.accept();
    accept();
}

FurikyuSetteiDialog::FurikyuSetteiDialog(LeaveLinks::FurikyuSettei &logic, QWidget *parent)
    : SmallDialog(QStringLiteral("振替休日設定"), parent, Keys::EnterEscape), m_logic(logic)
{
    auto *v = new QVBoxLayout(this);
    v->addWidget(titleLabel(QStringLiteral("振替休日設定")));
    auto *g = new QGridLayout;
    g->addWidget(caption(this, QStringLiteral(" 振替出勤日"), QStringLiteral("lblTtlFurishutu"), Frame::Panel), 0, 0);
    g->addWidget(lblFuriShutu = value(this, QStringLiteral("lblFuriShutu")), 0, 1);
    g->addWidget(caption(this, QStringLiteral(" 勤務時間"), QStringLiteral("lblTtlKinmu"), Frame::Panel), 1, 0);
    g->addWidget(lblKinmu = value(this, QStringLiteral("lblKinmu")), 1, 1);
    g->addWidget(caption(this, QStringLiteral(" 振替休日"), QStringLiteral("lblTtlFurikyuDate"), Frame::Panel), 2, 0);
    cmbFurikyuDate = new QComboBox(this);
    cmbFurikyuDate->setObjectName(QStringLiteral("cmbFurikyuDate"));
    g->addWidget(cmbFurikyuDate, 2, 1);
    v->addLayout(g);
    v->addLayout(okCancelRow(cmdOK, cmdCancel, [this] { cmdOK_Click(); }));
    setEnterButton(cmdOK);

    const WorkdayLists::Furishutu &row = m_logic.row();
    lblFuriShutu->setText(row.振替出勤日);
    lblKinmu->setText(kinmuText(row.出勤時刻, row.退勤時刻, row.勤務時間));
    cmbFurikyuDate->addItems(m_logic.items());
    cmbFurikyuDate->setCurrentIndex(m_logic.index());
    cmbFurikyuDate->setEnabled(!m_logic.locked());
    // Connected only after the combo is filled. addItems() and setCurrentIndex() above can change
    // the index, and an earlier connection would pass those changes to choose(); this order makes
    // a filling flag unnecessary.
    connect(cmbFurikyuDate, &QComboBox::currentIndexChanged, this, [this](int i) { m_logic.choose(i); });
}

void FurikyuSetteiDialog::cmdOK_Click()
{
    WaitPointer wait;
    // There is no check step here: the choice was handed over when the combo changed, and OK goes
    // straight to accepting it.
    m_outcome = m_logic.accept();
    accept();
}
