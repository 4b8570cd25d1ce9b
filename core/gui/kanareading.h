#pragma once
#include "core/input.h"
#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;
class QWidget;

// The kana reading of a name field: the reading of the last conversion the input method
// completed in the field, half-width. Editors attach their name fields to their kana fields, and
// each completed conversion appends its reading to the kana field.
class KanaReading : public QObject
{
    Q_OBJECT
public:
    // Follows the input method on nameField; when kanaField is given, appends each reading to it.
    // Attaching the same name field again only changes the kana field.
    static KanaReading *attach(QWidget *nameField, QLineEdit *kanaField = nullptr);
    // The follower of a field, or nullptr.
    static KanaReading *of(const QWidget *field);

    QString lastReading() const { return m_reading.lastReading(); }

signals:
    // A conversion was completed in the name field with this reading (never empty).
    void readingCompleted(const QString &reading);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KanaReading(QWidget *nameField);
    QPointer<QLineEdit> m_kana;
    Input::ImeReading m_reading;
};

// The reading of the last conversion completed in the field (half-width katakana, trimmed);
// the empty text when none, or when the field is not followed.
QString GfncstrGetImeYomi(const QWidget *field);
