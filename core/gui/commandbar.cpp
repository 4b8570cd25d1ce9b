/*
 * Builds a row or column of command buttons and keeps each one in step with its key label. add()
 * and insert() make the button and register its keys with the screen, then place() wraps button
 * and label in a cell and records them in m_commands. That list is what the later lookups, key
 * changes and state updates go through. From then on eventFilter() copies the button's enabled and
 * shown state to its label.
 */
#include "core/gui/commandbar.h"
#include "core/gui/screen.h"
#include <QBoxLayout>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>

CommandBar::CommandBar(Screen *screen, Labels labels, QWidget *parent)
    : QWidget(parent ? parent : screen), m_screen(screen), m_labels(labels),
      m_row(labels == Labels::Below ? static_cast<QBoxLayout *>(new QVBoxLayout(this))
                                    : static_cast<QBoxLayout *>(new QHBoxLayout(this)))
{
    setObjectName(QStringLiteral("commandBar"));
    m_row->setContentsMargins(0, 0, 0, 0);
}

QString CommandBar::keyText(int key)
{
    // The function key codes are consecutive: Qt::Key_F12 lies 11 above Qt::Key_F1, so 11 + 1
    // gives "F12".
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return QStringLiteral("F") + QString::number(key - Qt::Key_F1 + 1);
    return QKeySequence(key).toString();
}

QPushButton *CommandBar::add(const QString &name, const QString &caption, const QList<int> &keys,
                             std::function<void()> onClick, Acts acts)
{
    return insert(nullptr, name, caption, keys, std::move(onClick), acts);
}

QPushButton *CommandBar::insert(const QAbstractButton *before, const QString &name, const QString &caption,
                                const QList<int> &keys, std::function<void()> onClick, Acts acts)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    if (onClick)
        connect(b, &QPushButton::clicked, this, [onClick] { onClick(); });
    for (int key : keys) {
        // With Always the screen gets the handler itself, so the key does not depend on the
        // button's state. Without a handler there is nothing to run, and the key is tied to the
        // button instead.
        if (acts == Acts::Always && onClick)
            m_screen->setKey(key, onClick);
        else
            m_screen->setKey(key, b);
    }
    // A null or unknown before gives position -1, which insertWidget() takes as the end of the
    // row.
    place(b, keys, positionOf(before));
    return b;
}

QPushButton *CommandBar::addClose()
{
    QPushButton *b = m_screen->addCloseButton();
    // No setKey() here: F12 is passed on only for the label and the record.
    place(b, {Qt::Key_F12}, -1);
    return b;
}

void CommandBar::addStretch()
{
    m_row->addStretch(1);
}

void CommandBar::setMinimumButtonWidth(int width)
{
    // Reaches only the commands already in the bar, so call it after the last one is added.
    for (const Command &c : m_commands)
        c.button->setMinimumWidth(width);
}

int CommandBar::positionOf(const QAbstractButton *b) const
{
    for (const Command &c : m_commands)
        if (c.button == b)
            return m_row->indexOf(c.cell);
    return -1;
}

void CommandBar::place(QPushButton *b, const QList<int> &keys, int position)
{
    const int key = keys.isEmpty() ? 0 : keys.first();
    auto *cell = new QWidget(this);
    QBoxLayout *box = m_labels == Labels::Beside ? static_cast<QBoxLayout *>(new QHBoxLayout(cell))
                                                 : static_cast<QBoxLayout *>(new QVBoxLayout(cell));
    box->setContentsMargins(0, 0, 0, 0);
    QLabel *label = key ? Screen::functionKeyLabel(keyText(key), cell) : nullptr;
    b->setParent(cell);
    // The event filter installed below sees only later changes, so the label takes the button's
    // present state here.
    if (label)
        label->setEnabled(b->isEnabled());
    if (label && m_labels != Labels::Below)
        box->addWidget(label);
    box->addWidget(b);
    if (label && m_labels == Labels::Below)
        box->addWidget(label);
    m_row->insertWidget(position, cell);
    b->installEventFilter(this);
    m_commands.append({b, label, cell, keys});
}

void CommandBar::setKeys(QPushButton *button, const QList<int> &keys)
{
    for (Command &c : m_commands) {
        if (c.button != button)
            continue;
        for (int key : std::as_const(c.keys))
            if (m_screen->m_keys.value(key).button == button)
                m_screen->m_keys.remove(key);
        for (int key : keys)
            m_screen->setKey(key, button);
        c.keys = keys;
        // With an empty list the old keys are freed but the label keeps its text.
        if (c.label && !keys.isEmpty()) {
            c.label->setText(keyText(keys.first()));
            c.label->setObjectName(QStringLiteral("lbl") + keyText(keys.first()));
        }
        return;
    }
}

QPushButton *CommandBar::button(const QString &name) const
{
    for (const Command &c : m_commands)
        if (c.button->objectName() == name)
            return c.button;
    return nullptr;
}

QLabel *CommandBar::keyLabel(const QAbstractButton *button) const
{
    for (const Command &c : m_commands)
        if (c.button == button)
            return c.label;
    return nullptr;
}

bool CommandBar::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::EnabledChange || t == QEvent::ShowToParent || t == QEvent::HideToParent) {
        for (const Command &c : m_commands) {
            if (c.button != watched || !c.label)
                continue;
            c.label->setEnabled(c.button->isEnabled());
            // The event type decides, not isVisible(), which would be false for a shown button
            // while its screen is still hidden.
            if (t != QEvent::EnabledChange)
                c.label->setVisible(t == QEvent::ShowToParent);
        }
    }
    return QWidget::eventFilter(watched, event);
}
