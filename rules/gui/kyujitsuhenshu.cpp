/*
 * Builds and runs the small dialog for one holiday: month, day, the weekday beside them, a name
 * and, for a company holiday, a kind. The constructor lays out and wires the fields; the caller
 * then sets MintMode, the original month and day and the field contents before running it. edit()
 * gathers members and fields into one HolidayEdit. cmdOK_Click takes that value through the check,
 * the store and finish, so a failure in either of the first two leaves the dialog open with its
 * input.
 */
#include "rules/gui/kyujitsuhenshu.h"
#include "core/gui/layout.h"
#include "core/gui/enterchain.h"
#include "core/gui/fields.h"
#include "core/gui/inputfilter.h"
#include "core/msgbox.h"
#include "core/session.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Offers 1 to last, so 12 gives the months. Text typed by hand does not join the list, and edit()
// reads the text, not the index. Index -1 starts the box empty, which afterShow takes as a sign
// that no date was filled in.
QComboBox *numberCombo(QWidget *parent, const char *name, int last)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromUtf8(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 1; i <= last; ++i)
        c->addItem(QString::number(i));
    c->setCurrentIndex(-1);
    c->setMaxVisibleItems(12);
    Input::installKeyFilter(c->lineEdit(), KeyKind::Digits);
    Input::setImeMode(c->lineEdit(), Input::ImeMode::Disabled);
    return c;
}

} // namespace

KyujitsuHenshu::KyujitsuHenshu(int hlySbt, const QString &year, const QString &patternCode, QWidget *parent)
    : SmallDialogOf(hlySbt != 0 ? QStringLiteral("会社規定休日編集") : QStringLiteral("祝祭日編集"), parent),
      MintHlySbt(hlySbt),
      m_year(year),
      m_patternCode(patternCode)
{
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    cmbMonth = numberCombo(this, "cmbMonth", 12);
    cmbDay = numberCombo(this, "cmbDay", 31);
    lblYoubi = new QLabel(this);
    lblYoubi->setObjectName(QStringLiteral("lblYoubi"));
    lblYoubi->setFrameShape(QFrame::Panel);
    lblYoubi->setFrameShadow(QFrame::Sunken);
    lblYoubi->setMinimumWidth(48);
    grid->addWidget(Layout::caption(this, QStringLiteral("月"), QStringLiteral("lblMonth"), Layout::Frame::Raised), 0, 0);
    grid->addWidget(cmbMonth, 1, 0);
    grid->addWidget(Layout::caption(this, QStringLiteral("日"), QStringLiteral("lblDay"), Layout::Frame::Raised), 0, 1);
    grid->addWidget(cmbDay, 1, 1);
    grid->addWidget(Layout::caption(this, QStringLiteral("曜日"), QStringLiteral("lblTtlYoubi"), Layout::Frame::Raised), 0, 2);
    grid->addWidget(lblYoubi, 1, 2);

    lblKyujitu = Layout::caption(this, hlySbt != 0 ? QStringLiteral(" 会社規定休日名称") : QStringLiteral(" 祝祭日名称"),
                                 QStringLiteral("lblKyujitu"), Layout::Frame::Raised);
    txtKyujitu = new TextField(40, Input::ImeMode::Hiragana, this);
    txtKyujitu->setObjectName(QStringLiteral("txtKyujitu"));
    txtKyujitu->setMinimumWidth(260);
    grid->addWidget(lblKyujitu, 2, 0, 1, 3);
    grid->addWidget(txtKyujitu, 3, 0, 1, 3);

    lblKyujituKbn = Layout::caption(this, QStringLiteral(" 休日区分"), QStringLiteral("lblKyujituKbn"), Layout::Frame::Raised);
    cmbKyujituKbn = new QComboBox(this);
    cmbKyujituKbn->setObjectName(QStringLiteral("cmbKyujituKbn"));
    cmbKyujituKbn->addItems({QStringLiteral("所定休日"), QStringLiteral("法定休日")});
    cmbKyujituKbn->setCurrentIndex(0);
    grid->addWidget(lblKyujituKbn, 4, 0, 1, 3);
    grid->addWidget(cmbKyujituKbn, 5, 0, 1, 3);
    // A national holiday has no kind of its own.
    lblKyujituKbn->setVisible(hlySbt != 0);
    cmbKyujituKbn->setVisible(hlySbt != 0);
    outer->addLayout(grid);
    // cmdOK and cmdCancel are null until okCancelRow fills them in, so setEnterButton and the
    // Enter chain below have to come after it.
    outer->addLayout(okCancelRow(cmdOK, cmdCancel, [this] { cmdOK_Click(); }));
    setEnterButton(cmdOK);

    // Follows the text rather than the chosen index, so the weekday keeps up with typing and with
    // a caller that sets the boxes from code.
    connect(cmbMonth, &QComboBox::currentTextChanged, this, &KyujitsuHenshu::refreshYoubi);
    connect(cmbDay, &QComboBox::currentTextChanged, this, &KyujitsuHenshu::refreshYoubi);

    auto *enter = new EnterChain(this);
    enter->add(cmbMonth, cmbDay);
    enter->add(cmbDay, txtKyujitu);
    // Decided when Enter is pressed: the kind box is hidden for a national holiday and could not
    // take the focus, so Enter goes straight to OK there.
    enter->add(txtKyujitu, [this]() -> QWidget * { return MintHlySbt != 0 ? static_cast<QWidget *>(cmbKyujituKbn) : cmdOK; });
    enter->add(cmbKyujituKbn, cmdOK);
}

void KyujitsuHenshu::afterShow()
{
    // A date filled in by the caller needs only its name, so the focus skips month and day.
    if (!cmbMonth->currentText().isEmpty())
        EnterChain::focusAndSelect(txtKyujitu);
    else
        cmbMonth->setFocus();
}

void KyujitsuHenshu::refreshYoubi()
{
    lblYoubi->setText(Holidays::weekdayText(m_year, cmbMonth->currentText(), cmbDay->currentText()));
}

Holidays::HolidayEdit KyujitsuHenshu::edit() const
{
    Holidays::HolidayEdit e;
    e.sbt = MintHlySbt;
    e.mode = MintMode;
    e.year = m_year;
    e.month = cmbMonth->currentText();
    e.day = cmbDay->currentText();
    e.name = txtKyujitu->text();
    // Kinds count from 1 and the box from 0: 所定休日 at index 0 gives 1, 法定休日 at index 1 gives 2.
    // openEdit turns the number back into an index.
    e.kubun = cmbKyujituKbn->currentIndex() + 1;
    e.origMonth = MstrMonth;
    e.origDay = MstrDay;
    return e;
}

bool KyujitsuHenshu::cmdOK_Click()
{
    if (!GobjCADO)
        return false;
    WaitPointer wait;
    // Taken once, so that the values checked are the values stored and handed back to the caller.
    const Holidays::HolidayEdit e = edit();
    const Holidays::Failure f = Holidays::checkHoliday(*GobjCADO, GstrKaishaCd, e);
    if (f.failed()) {
        showFailure(f);
        return false;
    }
    if (!Holidays::storeHoliday(*GobjCADO, GstrKaishaCd, m_patternCode, e))
        return false; // reported by the database class; the dialog keeps the input
    finish(e);
    return true;
}
