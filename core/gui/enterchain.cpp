/*
 * Moves the focus from field to field on Enter. Both add overloads and chain end in m_links, keyed
 * by field, and eventFilter looks the field up there, runs its check and hands the next one to
 * focusAndSelect. Other keys and unlinked fields pass through untouched.
 */
#include "core/gui/enterchain.h"
#include "core/gui/inputfilter.h"
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

EnterChain::EnterChain(QObject *parent) : QObject(parent) {}

void EnterChain::add(QWidget *field, QWidget *next, Check check)
{
    // Reads as null once the widget is destroyed, so Enter then leaves the focus in place.
    QPointer<QWidget> target(next);
    add(field, Next([target] { return target.data(); }), std::move(check));
}

void EnterChain::add(QWidget *field, Next next, Check check)
{
    if (!field)
        return;
    // Adding a field again only replaces its link; a second destroyed connection would be
    // redundant.
    if (!m_links.contains(field)) {
        field->installEventFilter(this);
        // A combo's line edit gets the key only when someone sends it there directly.
        if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit())
            combo->lineEdit()->installEventFilter(this);
        // Without this, a new widget at the same address would count as linked and get no filter.
        connect(field, &QObject::destroyed, this, [this, field] { m_links.remove(field); });
    }
    m_links.insert(field, Link{std::move(next), std::move(check)});
}

void EnterChain::chain(std::initializer_list<QWidget *> fields, QWidget *last)
{
    QWidget *const *it = fields.begin();
    // A null entry gets no link, and Enter in the field before it stays there.
    for (; it != fields.end(); ++it)
        add(*it, it + 1 != fields.end() ? *(it + 1) : last);
}

void EnterChain::focusAndSelect(QWidget *field)
{
    if (!field)
        return;
    field->setFocus(Qt::TabFocusReason);
    GsubTextSelect(field);
}

bool EnterChain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    QObject *field = watched;
    // A key sent to a combo's line edit uses the combo's link.
    if (!m_links.contains(field) && watched->parent() && qobject_cast<QComboBox *>(watched->parent()))
        field = watched->parent();
    const auto it = m_links.constFind(field);
    if (it == m_links.constEnd())
        return false;
    const Link link = *it; // the check may change the links
    if (link.check && !link.check())
        return true;
    if (QWidget *next = link.next ? link.next() : nullptr)
        focusAndSelect(next);
    // Consumed even without a next field, so Enter cannot trigger a dialog's default button.
    return true;
}
