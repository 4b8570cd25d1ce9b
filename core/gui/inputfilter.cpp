#include "core/gui/inputfilter.h"
#include "core/clock.h"
#include "core/schedule.h"
#include "core/session.h"
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPointer>
#include "core/msgbox.h"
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
#include <QValidator>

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

// What a kana field takes of a text: hiragana, katakana and full-width letters, digits and signs
// in their half-width forms. When any character has no one-byte form (a kanji, a symbol of two
// bytes, a control character) the text is refused whole: the empty text, with `refused` set.
QString kanaFieldText(const QString &text, bool *refused)
{
    const QString half = Input::toHalfWidthKana(text);
    *refused = false;
    for (QChar qc : half) {
        const char16_t c = qc.unicode();
        if (!((c >= 0x20 && c <= 0x7E) || (c >= 0xFF61 && c <= 0xFF9F))) {
            *refused = true;
            return {};
        }
    }
    return half;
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
// keys, the edit menu's 貼り付け and a text dropped from elsewhere.
class PasteRoute : public QObject
{
public:
    PasteRoute(QWidget *field, std::function<void(const QString &)> paste) : QObject(field), m_paste(std::move(paste))
    {
        setObjectName(name());
    }
    static QString name() { return QStringLiteral("korvaniPasteRoute"); }
    // The route a kana field gets when it has none of its own; a later route takes its place.
    bool standIn = false;
    void setPaste(std::function<void(const QString &)> paste) { m_paste = std::move(paste); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
            pasteNow(watched);
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            auto *edit = qobject_cast<QLineEdit *>(watched);
            if (!edit)
                return false;
            Input::popupEditMenu(edit, static_cast<QContextMenuEvent *>(event)->globalPos(),
                                 [this, edit] { pasteNow(edit); });
            return true;
        }
        // A text dragged over the field leaves its caret and selection where the user sees them:
        // the drop goes where a paste would.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto *drag = static_cast<QDragMoveEvent *>(event);
            if (drag->source() == watched || !drag->mimeData() || !drag->mimeData()->hasText())
                return false;
            auto *w = static_cast<QWidget *>(watched);
            if (qobject_cast<QLineEdit *>(w) ? static_cast<QLineEdit *>(w)->isReadOnly() : !w->isEnabled())
                return false;
            drag->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            // A move of the field's own text brings nothing new.
            auto *drop = static_cast<QDropEvent *>(event);
            if (drop->source() == watched || !drop->mimeData() || !drop->mimeData()->hasText())
                return false;
            // The field shows then what it is typed into as (an amount without its separators).
            if (auto *w = static_cast<QWidget *>(watched); !w->hasFocus())
                w->setFocus(Qt::OtherFocusReason);
            deliver(watched, drop->mimeData()->text());
            drop->acceptProposedAction();
            return true;
        }
        return false;
    }

private:
    void pasteNow(QObject *field) { deliver(field, QGuiApplication::clipboard()->text()); }
    // A kana field takes pasted kana in their half-width forms, or refuses the paste whole.
    void deliver(QObject *field, const QString &text)
    {
        if (Input::imeMode(qobject_cast<QWidget *>(field)) != Input::ImeMode::HalfKatakana) {
            m_paste(text);
            return;
        }
        // Line breaks and control characters are left to the paste's own rules and messages.
        const QString half = Input::toHalfWidthKana(text);
        for (QChar qc : half) {
            const char16_t c = qc.unicode();
            if (c >= 0x20 && c != 0x7F && !(c <= 0x7E || (c >= 0xFF61 && c <= 0xFF9F))) {
                QApplication::beep();
                return;
            }
        }
        m_paste(half);
    }
    std::function<void(const QString &)> m_paste;
};

// The key filter's kind of a line edit (or of the combo it belongs to); 0 without one.
int keyKindOf(const QWidget *w)
{
    for (; w; w = qobject_cast<const QComboBox *>(w->parentWidget()) ? w->parentWidget() : nullptr)
        if (auto *f = w->findChild<KeyAsciiFilter *>(KeyAsciiFilter::name(), Qt::FindDirectChildrenOnly))
            return f->kind;
    return 0;
}

const char *const kFieldName = "korvaniFieldName";

// When the guard resets the platform's input context after committing a composition into its
// field, ibus commits its own copy of that composition once more, over D-Bus, after the focus has
// moved; Qt hands the late commit to whatever has the focus then, a field that composed nothing.
// The shield, armed with the text committed, drops that one commit wherever it lands. A new
// composition, any other commit or a further move of the focus ends it, so that nothing the user
// composes afterwards is lost to it.
class LateCommitShield : public QObject
{
public:
    static void arm(const QString &text)
    {
        static QPointer<LateCommitShield> shield;
        if (!qApp || text.isEmpty())
            return;
        if (!shield)
            shield = new LateCommitShield(qApp);
        shield->m_text = text;
        shield->m_focusIns = 0;
        qApp->removeEventFilter(shield);
        qApp->installEventFilter(shield);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            // The first is the field the focus moved to.
            if (++m_focusIns > 1)
                end();
            return false;
        }
        if (event->type() != QEvent::InputMethod)
            return false;
        const auto *im = static_cast<QInputMethodEvent *>(event);
        if (!im->preeditString().isEmpty()) {
            end();
            return false;
        }
        if (im->commitString().isEmpty())
            return false;
        const bool late = im->commitString() == m_text;
        end();
        return late;
    }

private:
    using QObject::QObject;
    void end()
    {
        m_text.clear();
        qApp->removeEventFilter(this);
    }
    QString m_text;
    int m_focusIns = 0;
};

// The input method on one field: see Input::setImeMode.
class ImeGuard : public QObject
{
public:
    ImeGuard(QWidget *field, QLineEdit *edit, Input::ImeMode mode) : QObject(field), mode(mode), m_edit(edit)
    {
        setObjectName(name());
        // Qt commits whatever the platform holds when the focus leaves a widget that has this
        // attribute, also a composition the user cancelled there: the guard settles it instead.
        field->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
    static QString name() { return QStringLiteral("korvaniImeGuard"); }
    Input::ImeMode mode;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = static_cast<QWidget *>(watched);
        // setReadOnly and setEchoMode set it again.
        if (w->testAttribute(Qt::WA_InputMethodEnabled))
            w->setAttribute(Qt::WA_InputMethodEnabled, false);
        switch (event->type()) {
        case QEvent::InputMethodQuery:
            return mode == Input::ImeMode::Disabled && answerDisabled(w, static_cast<QInputMethodQueryEvent *>(event));
        case QEvent::InputMethod:
            return composed(w, static_cast<QInputMethodEvent *>(event));
        case QEvent::KeyPress:
            return mode == Input::ImeMode::HalfKatakana && typedKana(static_cast<QKeyEvent *>(event));
        case QEvent::FocusAboutToChange:
        case QEvent::FocusOut: {
            const Qt::FocusReason r = static_cast<QFocusEvent *>(event)->reason();
            // A popup (a combo's list, a menu) or another window leaves the composition where it is.
            if (r != Qt::PopupFocusReason && r != Qt::MenuBarFocusReason && r != Qt::ActiveWindowFocusReason)
                settle(w);
            return false;
        }
        default: return false;
        }
    }

private:
    // The widget answers every query but that one.
    static bool answerDisabled(QWidget *w, QInputMethodQueryEvent *q)
    {
        if (!(q->queries() & Qt::ImEnabled))
            return false;
        const Qt::InputMethodQueries rest = q->queries() & ~Qt::InputMethodQueries(Qt::ImEnabled);
        if (rest) {
            QInputMethodQueryEvent others(rest);
            QCoreApplication::sendEvent(w, &others);
            for (uint bit = 1; bit; bit <<= 1)
                if (rest & bit)
                    q->setValue(Qt::InputMethodQuery(bit), others.value(Qt::InputMethodQuery(bit)));
        }
        q->setValue(Qt::ImEnabled, false);
        q->accept();
        return true;
    }

    bool composed(QWidget *w, QInputMethodEvent *im)
    {
        m_touched = true;
        if (mode == Input::ImeMode::HalfKatakana && !im->commitString().isEmpty()) {
            bool refused = false;
            const QString kana = kanaFieldText(im->commitString(), &refused);
            if (refused || kana != im->commitString()) {
                if (refused)
                    QApplication::beep();
                // The same event with the commit as the field takes it; it comes back here as is.
                QInputMethodEvent own(im->preeditString(), im->attributes());
                own.setCommitString(kana, im->replacementStart(), im->replacementLength());
                QCoreApplication::sendEvent(w, &own);
                return true;
            }
        }
        if (mode != Input::ImeMode::Disabled) {
            m_preedit = im->preeditString();
            return false;
        }
        // No composition is shown; what is committed is typed text of the field's kind.
        if (m_edit && !m_edit->isReadOnly() && m_edit->isEnabled() && !im->commitString().isEmpty()) {
            const QString typed = Input::typedText(im->commitString(), keyKindOf(m_edit));
            if (!typed.isEmpty())
                m_edit->insert(typed);
        }
        return true;
    }

    // A kana typed as a key (a kana keyboard, a typing tool) goes in half-width or not at all.
    bool typedKana(QKeyEvent *key)
    {
        const QString text = key->text();
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii || !m_edit)
            return false;
        bool refused = false;
        const QString kana = kanaFieldText(text, &refused);
        if (!refused && !m_edit->isReadOnly())
            m_edit->insert(kana);
        return true;
    }

    // The focus leaves: a composition shown here is committed here (a Disabled field shows
    // none), and the platform forgets what it holds, a cancelled composition with it. The late
    // copy of the composition that the platform commits on that reset is shielded off.
    void settle(QWidget *w)
    {
        if (!m_preedit.isEmpty()) {
            QInputMethodEvent done;
            done.setCommitString(m_preedit);
            const QString committed = m_preedit;
            m_preedit.clear();
            QCoreApplication::sendEvent(w, &done);
            LateCommitShield::arm(committed);
        }
        if (m_touched) {
            m_touched = false;
            QGuiApplication::inputMethod()->reset();
        }
    }

    QPointer<QLineEdit> m_edit;
    QString m_preedit;
    bool m_touched = false;
};

ImeGuard *guardOf(const QWidget *w)
{
    return w ? w->findChild<ImeGuard *>(ImeGuard::name(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

void Input::routePaste(QWidget *field, std::function<void(const QString &)> paste)
{
    if (!field)
        return;
    if (auto *r = field->findChild<PasteRoute *>(PasteRoute::name(), Qt::FindDirectChildrenOnly)) {
        if (r->standIn) {
            r->standIn = false;
            r->setPaste(std::move(paste));
        }
        return;
    }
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
    auto *filter = new KeyAsciiFilter(field, kind);
    field->installEventFilter(filter);
    // Pasted text is judged as the filter judges typed keys, and goes in as one change.
    QLineEdit *edit = qobject_cast<QLineEdit *>(field);
    if (auto *combo = qobject_cast<QComboBox *>(field))
        edit = combo->lineEdit();
    if (edit)
        routePaste(field, [edit, filter](const QString &text) { Input::paste(edit, text, filter->kind); });
}

namespace {

const char *const kDigits = "korvaniDigits";

// Refuses a text put into the field, saying why in the field's name.
void refuse(QLineEdit *field, const QString &why)
{
    const QString name = Input::fieldName(field);
    MsgBox::warn(name + why, name + QStringLiteral("不正"));
}

// The digits of a numeric field's room; {-1, -1} without them.
std::pair<int, int> digitsOf(const QLineEdit *field)
{
    const QVariantList d = field->property(kDigits).toList();
    return d.size() == 2 ? std::pair{d[0].toInt(), d[1].toInt()} : std::pair{-1, -1};
}

bool isNumberKind(int kind)
{
    return kind == KeyKind::Numeric || kind == KeyKind::Decimal || kind == KeyKind::Digits;
}

} // namespace

void Input::setDigits(QLineEdit *field, int intDigits, int decDigits)
{
    if (field)
        field->setProperty(kDigits, QVariantList{intDigits, decDigits});
}

void Input::paste(QLineEdit *field, const QString &clipboard, int kind, int byteLimit)
{
    if (!field || field->isReadOnly() || !field->isEnabled())
        return;
    bool several = false;
    const QString line = Input::oneLine(clipboard, &several);
    if (several) {
        refuse(field, QStringLiteral("に複数行の文字列は貼り付けられません。"));
        return;
    }
    bool dropped = false;
    QString text = Input::typedText(line, kind, &dropped);
    if (dropped) {
        refuse(field, QStringLiteral("に使用できない文字が含まれています。"));
        return;
    }
    // The text goes where the user sees it go: over the selection, else at the caret.
    QString stays = field->text();
    qsizetype at = field->cursorPosition();
    if (field->hasSelectedText()) {
        at = field->selectionStart();
        stays.remove(at, field->selectedText().size());
    }
    QString cutMessage;
    if (!field->inputMask().isEmpty()) {
        // The mask places the characters itself.
    } else if (byteLimit > 0) {
        const int room = std::max(0, byteLimit - GfnclngLenB(stays));
        if (GfnclngLenB(text) > room) {
            text = GfncstrLeftB(text, room);
            cutMessage = QStringLiteral("が%1バイトを超えています。").arg(byteLimit);
        }
    } else if (const auto [intDigits, decDigits] = digitsOf(field); intDigits >= 0) {
        if (!Input::numTextAccepted(QString(stays).insert(at, text), intDigits, decDigits)) {
            refuse(field, decDigits > 0 ? QStringLiteral("は整数%1桁、小数%2桁までです。").arg(intDigits).arg(decDigits)
                                        : QStringLiteral("が%1桁を超えています。").arg(intDigits));
            return;
        }
    } else if (stays.size() + text.size() > field->maxLength()) {
        const int limit = field->maxLength();
        // A number, date or time cut short would be another one.
        if (kind != 0 && kind != KeyKind::Code) {
            refuse(field, (isNumberKind(kind) ? QStringLiteral("が%1桁を超えています。") : QStringLiteral("が%1文字を超えています。"))
                              .arg(limit));
            return;
        }
        text = Input::leftChars(text, limit - stays.size());
        cutMessage = (kind == KeyKind::Code ? QStringLiteral("が%1バイトを超えています。") : QStringLiteral("が%1文字を超えています。"))
                         .arg(limit);
    }
    // What the field's own validator would take back is refused here, with a word.
    if (const QValidator *v = field->validator(); v && field->inputMask().isEmpty()) {
        QString candidate = QString(stays).insert(at, text);
        int pos = int(at + text.size());
        if (v->validate(candidate, pos) == QValidator::Invalid) {
            refuse(field, QStringLiteral("に使用できない文字が含まれています。"));
            return;
        }
    }
    if (!text.isEmpty())
        field->insert(text);
    if (!cutMessage.isEmpty())
        refuse(field, cutMessage);
}

void Input::applyTextRules(QWidget *root)
{
    if (!root)
        return;
    for (QLineEdit *edit : root->findChildren<QLineEdit *>()) {
        QWidget *field = edit;
        if (auto *combo = qobject_cast<QComboBox *>(edit->parentWidget()); combo && combo->lineEdit() == edit)
            field = combo;
        if (edit->findChild<PasteRoute *>(PasteRoute::name(), Qt::FindDirectChildrenOnly)
            || field->findChild<PasteRoute *>(PasteRoute::name(), Qt::FindDirectChildrenOnly))
            continue;
        routePaste(field, [edit](const QString &text) { Input::paste(edit, text, keyKindOf(edit)); });
    }
}

void Input::setFieldName(QWidget *field, const QString &name)
{
    if (field)
        field->setProperty(kFieldName, name);
}

QString Input::fieldName(const QWidget *field)
{
    const QString name = field ? field->property(kFieldName).toString() : QString();
    return name.isEmpty() ? QStringLiteral("入力内容") : name;
}

void Input::setImeMode(QWidget *field, ImeMode mode)
{
    if (!field)
        return;
    QLineEdit *edit = qobject_cast<QLineEdit *>(field);
    QWidget *focused = field;
    if (auto *combo = qobject_cast<QComboBox *>(field)) {
        edit = combo->lineEdit();
    } else if (auto *combo = qobject_cast<QComboBox *>(field->parentWidget()); combo && combo->lineEdit() == field) {
        focused = combo; // the combo holds the focus and hands the input method on to its line edit
    }
    for (QWidget *w : {field, focused, static_cast<QWidget *>(edit)}) {
        if (!w)
            continue;
        Qt::InputMethodHints hints = w->inputMethodHints() & ~(Qt::ImhPreferLatin | Qt::ImhLatinOnly);
        if (mode == ImeMode::Disabled)
            hints |= Qt::ImhLatinOnly;
        else if (mode == ImeMode::Off)
            hints |= Qt::ImhPreferLatin;
        w->setInputMethodHints(hints);
        if (ImeGuard *g = guardOf(w))
            g->mode = mode;
        else
            w->installEventFilter(new ImeGuard(w, edit, mode));
    }
    // A kana field's pastes are made half-width on their route: one without a route of its own
    // gets one that keeps to its maximum length.
    if (mode == ImeMode::HalfKatakana && edit && !field->findChild<PasteRoute *>(PasteRoute::name(), Qt::FindDirectChildrenOnly)) {
        routePaste(field, [edit](const QString &text) { Input::paste(edit, text, 0); });
        if (auto *r = field->findChild<PasteRoute *>(PasteRoute::name(), Qt::FindDirectChildrenOnly))
            r->standIn = true;
    }
}

Input::ImeMode Input::imeMode(const QWidget *field)
{
    const ImeGuard *g = guardOf(field);
    if (!g && field)
        g = guardOf(qobject_cast<const QComboBox *>(field->parentWidget()) ? field->parentWidget() : nullptr);
    return g ? g->mode : ImeMode::Hiragana;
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
