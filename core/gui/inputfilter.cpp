#include "core/gui/inputfilter.h"
#include "core/clock.h"
#include "core/schedule.h"
#include "core/session.h"
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace {

// Types the characters into the widget as key presses, so that its own limits (length, mask,
// validator) and this filter apply to them as to typed ones.
void typeText(QWidget *field, const QString &text)
{
    for (QChar c : text) {
        const int key = Qt::Key_0 + (c.unicode() - u'0');
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &press);
        QCoreApplication::sendEvent(field, &release);
    }
}

class KeyAsciiFilter : public QObject
{
public:
    KeyAsciiFilter(QWidget *field, int kind) : QObject(field), kind(kind) { setObjectName(name()); }
    static QString name() { return QStringLiteral("korvaniKeyFilter"); }
    int kind;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Only typed characters are judged: navigation keys, Tab, Escape and shortcuts type none.
        if (text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7F
            || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        for (QChar c : text) {
            int code = c.unicode();
            GsubKeyAsciiCheck(code, kind, static_cast<QWidget *>(watched));
            if (code == 0)
                return true;
        }
        return false;
    }
};

// Catches every way of pasting into a field that its own key handling would not judge: the paste
// keys and the edit menu's 貼り付け.
class PasteRoute : public QObject
{
public:
    PasteRoute(QWidget *field, std::function<void(const QString &)> paste) : QObject(field), m_paste(std::move(paste))
    {
        setObjectName(name());
    }
    static QString name() { return QStringLiteral("korvaniPasteRoute"); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
            pasteNow();
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            auto *edit = qobject_cast<QLineEdit *>(watched);
            if (!edit)
                return false;
            Input::popupEditMenu(edit, static_cast<QContextMenuEvent *>(event)->globalPos(), [this] { pasteNow(); });
            return true;
        }
        return false;
    }

private:
    void pasteNow() { m_paste(QGuiApplication::clipboard()->text().section(u'\n', 0, 0)); }
    std::function<void(const QString &)> m_paste;
};

} // namespace

void Input::routePaste(QWidget *field, std::function<void(const QString &)> paste)
{
    if (!field || field->findChild<PasteRoute *>(PasteRoute::name(), Qt::FindDirectChildrenOnly))
        return;
    auto *route = new PasteRoute(field, std::move(paste));
    field->installEventFilter(route);
    // The edit menu of an editable combo belongs to its line edit.
    if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(route);
}

void Input::popupEditMenu(QLineEdit *field, const QPoint &at, std::function<void()> paste)
{
    QMenu *menu = field->createStandardContextMenu();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's own paste is the action connected to the field's paste slot.
    for (QAction *a : menu->actions())
        if (QObject::disconnect(a, SIGNAL(triggered()), field, SLOT(paste()))
            || QObject::disconnect(a, &QAction::triggered, field, &QLineEdit::paste))
            QObject::connect(a, &QAction::triggered, field, paste);
    menu->popup(at);
}

QString Input::fieldText(const QLineEdit *edit)
{
    if (!edit)
        return {};
    return edit->inputMask().isEmpty() ? edit->text() : edit->displayText();
}

void Input::setFieldText(QLineEdit *edit, const QString &text)
{
    if (!edit)
        return;
    // A masked field shows its blanks by itself; "__:__" means no input.
    if (!edit->inputMask().isEmpty() && text == Input::kNoTime)
        edit->clear();
    else
        edit->setText(text);
}

void Input::installKeyFilter(QWidget *field, int kind)
{
    if (!field)
        return;
    if (auto *f = field->findChild<KeyAsciiFilter *>(KeyAsciiFilter::name(), Qt::FindDirectChildrenOnly)) {
        f->kind = kind;
        return;
    }
    field->installEventFilter(new KeyAsciiFilter(field, kind));
    // Pasted text is typed in, character by character, so that the filter judges it.
    routePaste(field, [field](const QString &text) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(field, &press);
            QCoreApplication::sendEvent(field, &release);
        }
    });
}

void Input::setImeMode(QWidget *field, ImeMode mode)
{
    if (!field)
        return;
    QWidget *target = field;
    if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit())
        target = combo->lineEdit();
    for (QWidget *w : {field, target}) {
        w->setAttribute(Qt::WA_InputMethodEnabled, mode != ImeMode::Disabled);
        Qt::InputMethodHints hints = w->inputMethodHints() & ~(Qt::ImhPreferLatin | Qt::ImhLatinOnly);
        if (mode == ImeMode::Disabled)
            hints |= Qt::ImhLatinOnly;
        else if (mode == ImeMode::Off)
            hints |= Qt::ImhPreferLatin;
        w->setInputMethodHints(hints);
    }
}

void Input::startClock(QWidget *form)
{
    if (!form)
        return;
    GsubShowTime(form);
    auto *timer = new QTimer(form);
    timer->setInterval(10'000);
    QObject::connect(timer, &QTimer::timeout, form, [form] { GsubShowTime(form); });
    timer->start();
}

void GsubKeyAsciiCheck(int &keyAscii, int kind, QWidget *field)
{
    const auto verdict = Input::keyVerdict(keyAscii, kind);
    if (verdict == Input::KeyVerdict::Pass)
        return;
    keyAscii = 0;
    if (verdict == Input::KeyVerdict::Thousand && field)
        typeText(field, QStringLiteral("000"));
}

void GsubDateFormat(QLineEdit *box)
{
    if (box)
        box->setText(Input::dateFormat(box->text()));
}

void GsubTextSelect(QWidget *control)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(control))
        spin->selectAll();
    else if (auto *text = qobject_cast<QTextEdit *>(control))
        text->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
        plain->selectAll();
}

namespace {
// The step of a spin bar's change; the remembered value takes the new one.
int takeStep(int &spinValue, int newValue)
{
    const int step = spinValue - newValue;
    spinValue = newValue;
    return step;
}
QDate today() { return GdatSysDate.isValid() ? GdatSysDate : Clock::today(); }
} // namespace

void GsubSpinDate(int &spinValue, int newValue, QLineEdit *box)
{
    const int step = takeStep(spinValue, newValue);
    if (!box)
        return;
    box->setText(Input::spinDate(box->text(), step, today()));
    box->setFocus();
    GsubTextSelect(box);
}

void GsubSpinKingaku(int &spinValue, int newValue, QLineEdit *box)
{
    const int step = takeStep(spinValue, newValue);
    if (!box)
        return;
    box->setText(Input::spinKingaku(box->text(), step));
    box->setFocus();
    GsubTextSelect(box);
}

void GsubSpinTime(int &spinValue, int newValue, QLineEdit *timeBox, const QString &defaultTime)
{
    // The remembered value follows the bar even while the box is disabled, so that the first
    // click after it is enabled again steps once.
    const int step = takeStep(spinValue, newValue);
    if (!timeBox || !timeBox->isEnabled())
        return;
    const QString text = Input::fieldText(timeBox);
    if (GfncstrTimeFormat(text) == Input::kNoTime) {
        // An empty box only receives its starting time on this first click.
        QString start = GfncstrTimeFormat(defaultTime);
        if (start == Input::kNoTime)
            start = GfncstrTimeFormat(GstrIkkatsuShukkin);
        if (start != Input::kNoTime)
            Input::setFieldText(timeBox, start);
    } else {
        Input::setFieldText(timeBox, Input::spinTime(text, step, GintJikanKankaku));
    }
    timeBox->setFocus();
}

void GsubSpinHour(int &spinValue, int newValue, QLineEdit *box)
{
    int step = takeStep(spinValue, newValue);
    if (!box)
        return;
    if (box->text().isEmpty()) {
        box->setText(QStringLiteral("0"));
        step = 0;
    }
    box->setText(Input::spinHour(box->text(), step, GintJikanKankaku, GintJikanHyoji));
    box->setFocus();
}

void GsubSetMoveButton(int &current, int last, QAbstractButton *first, QAbstractButton *previous,
                       QAbstractButton *next, QAbstractButton *lastButton)
{
    const Input::MoveButtons m = Input::moveButtons(current, last);
    for (QAbstractButton *b : {first, previous})
        if (b)
            b->setEnabled(m.back);
    for (QAbstractButton *b : {next, lastButton})
        if (b)
            b->setEnabled(m.forward);
}

void GsubShowTime(QWidget *form)
{
    if (!form)
        return;
    if (auto *label = form->findChild<QLabel *>(QStringLiteral("lblTime")))
        label->setText(Input::clockText(Clock::now()));
}

void GsubNumInputCheck(QString &lastText, QLineEdit *field, int intDigits, int decDigits, bool check)
{
    if (!check || !field)
        return;
    const QString text = field->text();
    if (Input::numTextAccepted(text, intDigits, decDigits))
        lastText = text;
    else if (!lastText.isEmpty())
        field->setText(lastText); // its change comes back here and is accepted
    field->setCursorPosition(int(field->text().size()));
}
