#pragma once
#include "core/input.h"
#include <QString>
#include <functional>

class QAbstractButton;
class QLineEdit;
class QPoint;
class QWidget;

// The input and display procedures applied to controls. The rules themselves are in
// core/input.h; these read a control's text, apply them and write the control back.
//
// Masked time fields are QLineEdits with the input mask "99:99;_": their text in the form the
// rules take ("__:__", "9_:__") is Input::fieldText, not QLineEdit::text.

namespace Input {
// The text of a line edit as shown, with the mask's blanks ("_") where nothing is typed.
QString fieldText(const QLineEdit *edit);
void setFieldText(QLineEdit *edit, const QString &text);

// Filters the characters typed into the widget by the field kind (GsubKeyAsciiCheck) until the
// widget goes. Keys that type no character (arrows, Tab, Delete, function keys, shortcuts) are
// not filtered. Installing a second time replaces the kind.
void installKeyFilter(QWidget *field, int kind);

// Every paste into the field (the paste keys, the 貼り付け of its edit menu, a text dropped on it
// from elsewhere) goes to `paste` with the clipboard's text instead, so that pasted text meets the
// field's limits as typed text does. The first route of a field stays.
void routePaste(QWidget *field, std::function<void(const QString &)> paste);
// The rules every text put into a line edit other than key by key meets (a paste, a drop), in one
// change of its text that replaces the selection the user sees, else goes in at the caret. Refused
// whole, with the field's message (fieldName + "不正"): several lines (the line break that ends
// a copied cell aside), a control character or half a surrogate pair, a character its kind would
// drop as a typed key or its validator would take back, a number past its digits (setDigits), a
// number, date or time past the field's length. Past the field's room (byteLimit bytes, else its
// maximum length) free text and codes keep the part that fits, surrogate pairs whole, and the
// field's limit message says so.
void paste(QLineEdit *field, const QString &clipboard, int kind, int byteLimit = 0);
// The integer and decimal digits a numeric field takes: a paste past them is refused.
void setDigits(QLineEdit *field, int intDigits, int decDigits);
// Every line edit under root (the line edits of editable combos too) that has no paste route of
// its own gets one to paste() with its key kind: the screens' plain fields meet the same rules as
// the field widgets.
void applyTextRules(QWidget *root);
// The field's name in its messages ("作業名称" gives "作業名称が40バイトを超えています。").
void setFieldName(QWidget *field, const QString &name);
QString fieldName(const QWidget *field);
// Pops up the line edit's own edit menu with its 貼り付け doing `paste`.
void popupEditMenu(QLineEdit *field, const QPoint &at, std::function<void()> paste);

// Input-method modes of the fields.
enum class ImeMode {
    Disabled,    // codes, numbers, dates, times, telephone, mail, passwords: cannot be switched on
    Off,         // file paths: starts in direct input
    Hiragana,    // names, addresses, free text
    HalfKatakana // kana readings
};
// The platform's input context asks the focused widget whether it takes the input method: a
// field set Disabled answers no, whatever is later done to it (read-only, echo mode). Its
// commits pass its key filter as typed text, and it shows no composition. A composition is the
// field's own: when the focus leaves, what it shows is committed into it (dropped from a
// Disabled field), and one the user cancelled stays cancelled, never carried to the next field.
void setImeMode(QWidget *field, ImeMode mode);
// The mode set on the field (on a combo's line edit: the combo's); Hiragana when none was set.
ImeMode imeMode(const QWidget *field);

// Shows the clock in the form's lblTime now and every 10 seconds while the form lives.
void startClock(QWidget *form);
} // namespace Input

// Sets keyAscii to 0 when the field's kind does not take it; kind 1's "*" enters "000" into the
// field at the caret, as if typed.
void GsubKeyAsciiCheck(int &keyAscii, int kind, QWidget *field);

// Rewrites the box's text as "yyyy/mm/dd", or empties it when it is no date within range.
void GsubDateFormat(QLineEdit *box);
// Selects the whole text of a line edit, an editable combo, a spin box or a text edit.
void GsubTextSelect(QWidget *control);

// The spin bars beside the fields. `spinValue` holds the bar's previous value; the step is the
// previous value minus newValue, and spinValue takes newValue. Each then focuses the field.
void GsubSpinDate(int &spinValue, int newValue, QLineEdit *box);
void GsubSpinKingaku(int &spinValue, int newValue, QLineEdit *box);
// An empty time first gets defaultTime, or the user's bulk clock-in time when that is "__:__"
// too; this first event steps nothing. A disabled box is not changed.
void GsubSpinTime(int &spinValue, int newValue, QLineEdit *timeBox, const QString &defaultTime);
// An empty box first becomes "0" and steps nothing.
void GsubSpinHour(int &spinValue, int newValue, QLineEdit *box);

// Enables the four record-move buttons by the shown record's index and the last index; a
// current index above the last is set to the last.
void GsubSetMoveButton(int &current, int last, QAbstractButton *first, QAbstractButton *previous,
                       QAbstractButton *next, QAbstractButton *lastButton);

// Writes the clock text into the form's label lblTime; a form without one is left alone.
void GsubShowTime(QWidget *form);

// Keeps a numeric field within its integer and decimal digits: call it on every text change with
// the field's last accepted text. A rejected text is replaced by the last accepted one (when
// there is one); the caret goes to the end. With check false nothing happens.
void GsubNumInputCheck(QString &lastText, QLineEdit *field, int intDigits, int decDigits, bool check = true);
