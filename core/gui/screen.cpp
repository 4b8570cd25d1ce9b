#include "core/gui/screen.h"
#include "core/gui/fields.h"
#include "core/gui/icons.h"
#include "core/gui/layout.h"
#include "core/gui/screens.h"
#include "core/msgbox.h"
#include "core/session.h"
#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTextEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {
// The control the key being handled is on its way to.
QPointer<QWidget> keyTarget;
} // namespace

namespace Screens {
void attach(Screen *s); // screens.cpp
void detach(Screen *s);
} // namespace Screens

Screen::Screen(const QString &name, Kind kind, QWidget *parent) : QDialog(parent), m_name(name), m_kind(kind)
{
    setObjectName(name);
    setWindowIcon(Icons::apl());
    if (kind == Kind::Window) {
        setWindowFlags(Qt::Window);
        setAttribute(Qt::WA_DeleteOnClose);
    } else {
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    }
    updateCaption();
    // Function keys reach the screen before the control that has the focus.
    qApp->installEventFilter(this);
    Screens::attach(this);
}

Screen::~Screen() { Screens::detach(this); }

void Screen::updateCaption()
{
    const QString prefix = GstrTitle.isEmpty() ? productTitle() : GstrTitle;
    setWindowTitle(prefix + m_name + m_detail + m_suffix);
}

void Screen::setCaptionDetail(const QString &detail)
{
    m_detail = detail;
    updateCaption();
}

void Screen::setCaptionSuffix(const QString &suffix)
{
    m_suffix = suffix;
    updateCaption();
}

void Screen::openChild(Screen *target, bool showTarget)
{
    if (!target)
        return;
    target->MfrmCallGamen = this;
    // A screen that runs modally keeps its chain modal: hiding it would end its run under the
    // target, so the target is modal over it instead and it stays on screen beneath.
    if (testAttribute(Qt::WA_ShowModal)) {
        target->m_modalOverCaller = true;
        target->setWindowModality(Qt::ApplicationModal);
        if (showTarget)
            target->show();
        return;
    }
    target->m_hidCaller = true;
    if (showTarget)
        target->show();
    hide();
}

int Screen::openModal(Screen *dialog)
{
    if (!dialog)
        return QDialog::Rejected;
    dialog->MfrmCallGamen = this;
    return dialog->exec();
}

void Screen::childClosed(Screen *) {}

void Screen::done(int r)
{
    setResult(r);
    close();
}

void Screen::reject() { close(); }

void Screen::showEvent(QShowEvent *e)
{
    if (!m_shownOnce) {
        m_shownOnce = true;
        updateCaption();
        beforeFirstShow();
        // A screen laid out for a wide desktop opens no larger than the one it is on, so that
        // its command buttons stay in reach.
        if (const QScreen *desk = screen()) {
            const QSize room = desk->availableGeometry().size() - (frameGeometry().size() - geometry().size());
            if (!room.isEmpty() && (width() > room.width() || height() > room.height()))
                resize(size().boundedTo(room));
        }
    }
    // Fields a screen placed itself, or added since, take pasted and dropped text as the field
    // widgets do.
    Input::applyTextRules(this);
    QDialog::showEvent(e);
    QMetaObject::invokeMethod(
        this, [this] {
            if (isVisible() && !m_unloaded)
                afterShow();
        },
        Qt::QueuedConnection);
}

void Screen::closeEvent(QCloseEvent *e)
{
    if (m_unloaded) {
        e->accept();
        return;
    }
    takeFocusedField();
    if (!confirmUnload() && !GblnSystemEnd) {
        e->ignore();
        return;
    }
    m_unloaded = true;
    m_tag = QStringLiteral("UNLOADING");
    unload();
    if (m_hidCaller && !GblnSystemEnd && MfrmCallGamen) {
        Screen *caller = MfrmCallGamen;
        caller->show();
        caller->childClosed(this);
    } else if (m_modalOverCaller && !GblnSystemEnd && MfrmCallGamen) {
        MfrmCallGamen->childClosed(this);
    }
    e->accept();
}

void Screen::contextMenuEvent(QContextMenuEvent *e)
{
    // A control that has just opened its own pop-up on the same click keeps it alone.
    if (m_menuClose && !QApplication::activePopupWidget()) {
        m_menuClose->popup(e->globalPos());
        e->accept();
    } else {
        QDialog::contextMenuEvent(e);
    }
}

void Screen::showFailure(const Failure &f)
{
    QWidget *field = nullptr;
    if (!f.field.isEmpty())
        field = findChild<QWidget *>(f.index < 0 ? f.field : arrayName(f.field, f.index));
    if (field)
        revealField(field);
    if (!f.message.isEmpty())
        MsgBox::warn(f.message, f.title);
    if (field) {
        field->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(field))
            e->selectAll();
    }
}

void Screen::addMenuClose()
{
    if (m_menuClose)
        return;
    m_menuClose = Layout::named(new QMenu(this), QStringLiteral("MenuClose"));
    QAction *close = Layout::menuItem(m_menuClose, QStringLiteral("閉じる"));
    m_menuClose->addSeparator()->setObjectName(QStringLiteral("kugirisen"));
    QAction *end = Layout::menuItem(m_menuClose, QStringLiteral("終了"));
    connect(close, &QAction::triggered, this, &QWidget::close);
    connect(end, &QAction::triggered, this, [this] { GsubSystemEnd(this); });
}

QPushButton *Screen::addCloseButton()
{
    auto *b = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("閉じる"), this);
    b->setObjectName(QStringLiteral("cmdClose"));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, &QWidget::close);
    setKey(Qt::Key_F12, [this] { close(); });
    return b;
}

QHBoxLayout *Screen::buildOkCancelRow(QPushButton *&ok, QPushButton *&cancel)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    ok = Layout::button(this, QStringLiteral("ＯＫ"), QStringLiteral("cmdOK"));
    cancel = Layout::button(this, QStringLiteral("キャンセル"), QStringLiteral("cmdCancel"));
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

QLabel *Screen::functionKeyLabel(const QString &key, QWidget *parent)
{
    auto *l = new QLabel(key, parent);
    l->setObjectName(QStringLiteral("lbl") + key);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QLabel *Screen::titleLabel(const QString &text)
{
    auto *l = new QLabel(text, this);
    l->setObjectName(QStringLiteral("lblTitle"));
    QFont f = l->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    l->setFont(f);
    return l;
}

void Screen::setKey(int key, QAbstractButton *button) { m_keys.insert(key, Key{button, {}}); }
void Screen::setKey(int key, std::function<void()> action) { m_keys.insert(key, Key{nullptr, std::move(action)}); }
void Screen::removeKey(int key) { m_keys.remove(key); }

bool Screen::handleKey(QKeyEvent *k)
{
    const int key = k->key();
    const auto it = m_keys.constFind(key);
    if (it != m_keys.constEnd() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // A key acts as a click of its button would, and a click takes the focus from the field.
        if (it->action || (it->button && it->button->isEnabled()))
            takeFocusedField();
        const QScopedValueRollback<bool> taken(m_fieldTaken, true);
        if (it->action)
            it->action();
        else if (it->button && it->button->isEnabled())
            it->button->click();
        // Home and End still reach a text field, whose caret moves as well (the field takes them,
        // so they go no further; PageUp and PageDown it would hand on to the screen again).
        const bool caretKey = key == Qt::Key_Home || key == Qt::Key_End;
        return !(caretKey && qobject_cast<QLineEdit *>(keyTarget.data()));
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter presses the button that has the focus (ＯＫ reached by Enter from the last
        // field), else the default button.
        auto *focused = qobject_cast<QPushButton *>(keyTarget.data());
        if (focused && focused->window() == this) {
            if (focused->isEnabled())
                focused->click();
            return true;
        }
        if (m_default) {
            if (m_default->isEnabled())
                m_default->click();
            return true;
        }
    }
    if (key == Qt::Key_Escape) {
        if (m_cancel && m_cancel->isEnabled())
            m_cancel->click();
        return true; // Escape never closes a screen that has no cancel button
    }
    return false;
}

void Screen::takeFocusedField()
{
    QWidget *f = QApplication::focusWidget();
    if (m_fieldTaken || !f || f->window() != this)
        return;
    auto *combo = qobject_cast<QComboBox *>(f);
    if (!qobject_cast<QLineEdit *>(f) && !qobject_cast<QAbstractSpinBox *>(f) && !qobject_cast<QPlainTextEdit *>(f)
        && !qobject_cast<QTextEdit *>(f) && !(combo && combo->isEditable()))
        return;
    // Left, a date box empties what is no date; a save checks it instead (RecordEditor).
    if (qobject_cast<DateField *>(f))
        return;
    // What leaving it does (its completion, editingFinished, a screen's own step on the focus
    // going), done where it stands; then it is the focused field again.
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(f, &out);
    if (QApplication::focusWidget() == f) {
        QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(f, &in);
    }
}

bool Screen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && !m_unloaded
        && static_cast<QWidget *>(watched)->window() == this) {
        keyTarget = static_cast<QWidget *>(watched);
        return handleKey(static_cast<QKeyEvent *>(event));
    }
    return QDialog::eventFilter(watched, event);
}

QString arrayName(const QString &base, int index) { return base + u'_' + QString::number(index); }

WaitPointer::WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitPointer::~WaitPointer() { QApplication::restoreOverrideCursor(); }
