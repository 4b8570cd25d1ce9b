#pragma once
#include "core/gui/inputfilter.h"
#include <QLabel>
#include <QLineEdit>
#include <functional>

class SpinBar;

// The input fields of the screens. Each one brings its key filter, its input-method mode and,
// where it has one, its completion when left and its spin bar, so that a screen only places it.

// The line edit under every field: a field whose input method is disabled says so to whoever asks
// the widget itself, as the platform's input context is answered (Input::setImeMode).
class FieldEdit : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
};

// "hh:mm" behind the mask "99:99;_". An empty box shows "__:__"; a click into it puts the caret
// at its start, so that what is typed fills the hours first. Left, the typed text is completed
// (GfncstrTimeFormat) unless the screen does that itself (setCompleteWhenLeft(false)).
class TimeField : public FieldEdit
{
    Q_OBJECT
public:
    explicit TimeField(QWidget *parent = nullptr);
    // The text as the time rules take it: "__:__" when nothing is typed.
    QString time() const { return Input::fieldText(this); }
    void setTime(const QString &time) { Input::setFieldText(this, time); }
    // Completes a partly typed time; true when the text changed.
    bool complete();
    void setCompleteWhenLeft(bool on) { m_completeWhenLeft = on; }
    // The bar steps the time by the user's step; an empty box first gets startTime() (or the
    // user's bulk clock-in time when that is empty too).
    void attachSpin(SpinBar *bar, std::function<QString()> startTime = {});

Q_SIGNALS:
    // The focus went elsewhere (after the completion, when the field does it).
    void left();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    bool m_completeWhenLeft = true;
    int m_spin = 0;
};

// "yyyy/mm/dd". A double-click opens 日付指定ダイアログ on the field's date; left, the text is
// rewritten as a date or emptied (GsubDateFormat).
class DateField : public FieldEdit
{
    Q_OBJECT
public:
    explicit DateField(QWidget *parent = nullptr);
    // Steps the date by days; a box without a date becomes today.
    void attachSpin(SpinBar *bar);
    // What leaving the box does, for a save that comes without leaving it (F11): the text
    // rewritten as a date; false, the text kept, when it is no date. An empty box is fine.
    bool complete();
    // The field's name in its messages ("入社年月日" gives "入社年月日が不正です。").
    void setFieldName(const QString &name) { m_name = name; }
    QString fieldName() const { return m_name.isEmpty() ? QStringLiteral("日付") : m_name; }

protected:
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    int m_spin = 0;
    QString m_name;
};

// Amounts: digits only, "*" types "000", shown with thousands separators while the focus is
// elsewhere and without them while it is typed into; at most `digits` digits typed or pasted, an
// amount given to it shown whole whatever its length. The change of form with the focus reports
// no change of the text.
class AmountField : public FieldEdit
{
    Q_OBJECT
public:
    explicit AmountField(int digits, QWidget *parent = nullptr);
    qint64 value() const;
    void setValue(qint64 v);
    // Steps the amount by 100 (never below 0).
    void attachSpin(SpinBar *bar);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    int m_digits;
    int m_spin = 0;
};

// Codes: letters and digits (or another key kind, such as digits only), without the input method.
class CodeField : public FieldEdit
{
    Q_OBJECT
public:
    explicit CodeField(int length, int keyKind = KeyKind::Code, QWidget *parent = nullptr);
};

// Numbers within integer and decimal digits (GsubNumInputCheck), without the input method.
class NumberField : public FieldEdit
{
    Q_OBJECT
public:
    NumberField(int intDigits, int decDigits, QWidget *parent = nullptr);

private:
    QString m_last;
};

// Free text limited in Shift-JIS bytes (names 40, addresses 200), in the field's input-method
// mode. A name field can hand the reading of each conversion on to its kana field.
class TextField : public FieldEdit
{
    Q_OBJECT
public:
    explicit TextField(int bytes, Input::ImeMode mode = Input::ImeMode::Hiragana, QWidget *parent = nullptr);
    void setKanaField(QLineEdit *kana);
};

// Limits the field's text to a number of Shift-JIS bytes: typing past it is refused, a longer
// text set into it is cut, and a paste keeps the part that fits with the field's limit message
// (Input::paste).
void setByteLimit(QLineEdit *field, int bytes);

// The clock of a screen: the label lblTime, written now and every 10 seconds.
class ClockLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClockLabel(QWidget *parent = nullptr);
    void refresh();
    bool isRunning() const;
    // Every clock of the program stops or runs again (while the database is away, say).
    static void setAllRunning(bool running);

private:
    class QTimer *m_timer;
};
