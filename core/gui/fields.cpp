#include "core/gui/fields.h"
#include <algorithm>
#include <QSignalBlocker>
#include "core/clock.h"
#include "core/gui/datedialog.h"
#include "core/gui/icons.h"
#include "core/gui/kanareading.h"
#include "core/gui/spinbar.h"
#include "core/session.h"
#include <QApplication>
#include <QLocale>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QValidator>

namespace {

class ByteLimit : public QValidator
{
public:
    ByteLimit(int bytes, QLineEdit *field) : QValidator(field), m_bytes(bytes), m_field(field) {}
    State validate(QString &text, int &pos) const override
    {
        if (GfnclngLenB(text) <= m_bytes)
            return Acceptable;
        // A text set by the program comes without an undo step: it is cut. A typed one is
        // refused, which takes the keystroke back.
        if (m_field->isUndoAvailable())
            return Invalid;
        text = GfncstrLeftB(text, m_bytes);
        pos = std::min(pos, int(text.size()));
        return Acceptable;
    }
    void fixup(QString &text) const override { text = GfncstrLeftB(text, m_bytes); }

private:
    int m_bytes;
    QLineEdit *m_field;
};

QString withSeparators(const QString &text)
{
    bool ok = false;
    const qint64 v = QString(text).remove(u',').toLongLong(&ok);
    return ok ? QLocale(QLocale::English).toString(v) : text;
}

} // namespace

void setByteLimit(QLineEdit *field, int bytes)
{
    if (!field)
        return;
    field->setValidator(new ByteLimit(bytes, field));
    if (GfnclngLenB(field->text()) > bytes)
        field->setText(GfncstrLeftB(field->text(), bytes));
    // A pasted text keeps what fits in the room left beside the text that stays, and says so.
    Input::routePaste(field, [field, bytes](const QString &pasted) { Input::paste(field, pasted, 0, bytes); });
}

QVariant FieldEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled && Input::imeMode(this) == Input::ImeMode::Disabled)
        return false;
    return QLineEdit::inputMethodQuery(query);
}

// ---- time ----

TimeField::TimeField(QWidget *parent) : FieldEdit(parent)
{
    setInputMask(QStringLiteral("99:99;_"));
    setAlignment(Qt::AlignCenter);
    Input::installKeyFilter(this, KeyKind::Time);
    Input::setImeMode(this, Input::ImeMode::Disabled);
}

bool TimeField::complete()
{
    const QString t = GfncstrTimeFormat(time());
    if (t == time())
        return false;
    setTime(t);
    return true;
}

void TimeField::attachSpin(SpinBar *bar, std::function<QString()> startTime)
{
    connect(bar, &SpinBar::valueChanged, this, [this, startTime = std::move(startTime)](int v) {
        GsubSpinTime(m_spin, v, this, startTime ? startTime() : Input::kNoTime);
    });
}

void TimeField::mousePressEvent(QMouseEvent *e)
{
    QLineEdit::mousePressEvent(e);
    // Behind the mask an empty box takes the click's position; typing would then start at the
    // minutes and lose the hours.
    if (time() == Input::kNoTime)
        setCursorPosition(0);
}

void TimeField::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (m_completeWhenLeft)
        complete();
    Q_EMIT left();
}

// ---- date ----

DateField::DateField(QWidget *parent) : FieldEdit(parent)
{
    setMaxLength(10);
    Input::installKeyFilter(this, KeyKind::Date);
    Input::setImeMode(this, Input::ImeMode::Disabled);
    setCursor(Icons::doubleClickPointer());
    setToolTip(QStringLiteral("ダブルクリック → 日付指定ダイアログ"));
}

void DateField::attachSpin(SpinBar *bar)
{
    connect(bar, &SpinBar::valueChanged, this, [this](int v) { GsubSpinDate(m_spin, v, this); });
}

bool DateField::complete()
{
    if (text().isEmpty())
        return true;
    // Any real date: the range of the dates a screen takes is its own check (eras start before
    // 1900).
    const QDate d = Input::parseDate(text());
    if (!d.isValid())
        return false;
    const QString date = d.toString(QStringLiteral("yyyy/MM/dd"));
    if (date != text())
        setText(date);
    return true;
}

void DateField::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || isReadOnly() || !isEnabled()) {
        QLineEdit::mouseDoubleClickEvent(e);
        return;
    }
    e->accept();
    GsubShowDateDialog(this);
}

void DateField::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // The date dialog takes the focus while it is open; the box is rewritten when it closes.
    if (!text().isEmpty() && e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        GsubDateFormat(this);
}

// ---- amount ----

AmountField::AmountField(int digits, QWidget *parent) : FieldEdit(parent), m_digits(digits)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Input::installKeyFilter(this, KeyKind::Numeric);
    Input::setImeMode(this, Input::ImeMode::Disabled);
    Input::setDigits(this, digits, 0);
}

qint64 AmountField::value() const { return QString(text()).remove(u',').toLongLong(); }

void AmountField::setValue(qint64 v)
{
    setText(hasFocus() ? QString::number(v) : withSeparators(QString::number(v)));
}

void AmountField::attachSpin(SpinBar *bar)
{
    connect(bar, &SpinBar::valueChanged, this, [this](int v) { GsubSpinKingaku(m_spin, v, this); });
}

// The digits limit what is typed, never what the field is given to show: a computed amount
// longer than the typing room is shown and kept whole, also when the field is visited.
void AmountField::keyPressEvent(QKeyEvent *e)
{
    const QString t = e->text();
    if (t.size() == 1 && t.at(0).isDigit() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QString stays = text();
        if (hasSelectedText())
            stays.remove(selectionStart(), selectedText().size());
        if (std::count_if(stays.cbegin(), stays.cend(), [](QChar c) { return c.isDigit(); }) >= m_digits) {
            e->accept();
            return;
        }
    }
    FieldEdit::keyPressEvent(e);
}

// The separators come and go with the focus without changing the amount: no change is reported,
// so that an editor does not take a visit to the field for an edit. The field's own edit menu
// takes the focus for a moment: the text and its selection stay as the user sees them, so that
// its 貼り付け replaces the selection.
void AmountField::focusInEvent(QFocusEvent *e)
{
    if (e->reason() != Qt::PopupFocusReason) {
        const QSignalBlocker quiet(this);
        setText(QString(text()).remove(u','));
    }
    QLineEdit::focusInEvent(e);
}

void AmountField::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (e->reason() == Qt::PopupFocusReason)
        return;
    const QSignalBlocker quiet(this);
    setText(withSeparators(text()));
}

// ---- code, number, text ----

CodeField::CodeField(int length, int keyKind, QWidget *parent) : FieldEdit(parent)
{
    setMaxLength(length);
    Input::installKeyFilter(this, keyKind);
    Input::setImeMode(this, Input::ImeMode::Disabled);
}

NumberField::NumberField(int intDigits, int decDigits, QWidget *parent) : FieldEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Input::installKeyFilter(this, decDigits > 0 ? KeyKind::Decimal : KeyKind::Numeric);
    Input::setImeMode(this, Input::ImeMode::Disabled);
    connect(this, &QLineEdit::textChanged, this,
            [this, intDigits, decDigits] { GsubNumInputCheck(m_last, this, intDigits, decDigits); });
    Input::setDigits(this, intDigits, decDigits);
}

TextField::TextField(int bytes, Input::ImeMode mode, QWidget *parent) : FieldEdit(parent)
{
    setByteLimit(this, bytes);
    Input::setImeMode(this, mode);
}

void TextField::setKanaField(QLineEdit *kana) { KanaReading::attach(this, kana); }

// ---- clock ----

ClockLabel::ClockLabel(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("lblTime"));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for the whole text before the first one is written.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("8888/88/88(木) 88:88")) + 8);
    m_timer = new QTimer(this);
    m_timer->setInterval(10'000);
    connect(m_timer, &QTimer::timeout, this, &ClockLabel::refresh);
    m_timer->start();
    refresh();
}

void ClockLabel::refresh() { setText(Input::clockText(Clock::now())); }

bool ClockLabel::isRunning() const { return m_timer->isActive(); }

void ClockLabel::setAllRunning(bool running)
{
    for (QWidget *w : QApplication::allWidgets()) {
        auto *clock = qobject_cast<ClockLabel *>(w);
        if (!clock)
            continue;
        if (running)
            clock->m_timer->start();
        else
            clock->m_timer->stop();
    }
}
