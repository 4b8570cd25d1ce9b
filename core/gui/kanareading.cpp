/*
 * Collects the kana reading of text converted by the input method in a name field: pre-edits feed
 * it, and the commit closes it and adds it to the attached kana field. The watcher is a child of
 * the name field, found again by its object name, so it goes with the field.
 */
#include "core/gui/kanareading.h"
#include <QInputMethodEvent>
#include <QLineEdit>

namespace {
QString followerName() { return QStringLiteral("korvaniKanaReading"); }
} // namespace

KanaReading::KanaReading(QWidget *nameField) : QObject(nameField)
{
    setObjectName(followerName());
    nameField->installEventFilter(this);
}

KanaReading *KanaReading::attach(QWidget *nameField, QLineEdit *kanaField)
{
    if (!nameField)
        return nullptr;
    KanaReading *r = of(nameField);
    if (!r)
        r = new KanaReading(nameField);
    r->m_kana = kanaField;
    return r;
}

KanaReading *KanaReading::of(const QWidget *field)
{
    return field ? field->findChild<KanaReading *>(followerName(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The event is only observed and passed on, so the name field still receives its text.
bool KanaReading::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::InputMethod) {
        const auto *im = static_cast<QInputMethodEvent *>(event);
        // The commit ends the composition the earlier pre-edits belong to; a pre-edit in the same
        // event already starts the next one.
        const QString reading = m_reading.commit(im->commitString());
        m_reading.preedit(im->preeditString());
        if (!reading.isEmpty()) {
            // A read-only or already deleted kana field is skipped, but the signal still goes out.
            if (m_kana && !m_kana->isReadOnly())
                m_kana->setText(m_kana->text() + reading);
            emit readingCompleted(reading);
        }
    }
    return QObject::eventFilter(watched, event);
}

QString GfncstrGetImeYomi(const QWidget *field)
{
    const KanaReading *r = KanaReading::of(field);
    return r ? r->lastReading() : QString();
}
