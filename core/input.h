#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

// What the user types and how values are shown: key filters by field kind, completion of typed
// times, the date form, Shift-JIS byte counts, minutes as hour texts, the spin steps, the clock
// text, the reading of an input-method conversion, the address of a postal code and the digit
// limits of numeric fields. Everything here works on texts and numbers; the widget side (the
// same procedures applied to a control, the key event filter, the kana reading of a name field)
// is in core/gui/inputfilter.h and core/gui/kanareading.h.

// ---- Key filter -------------------------------------------------------------------------------

// Field kinds of the key filter, as the screens pass them.
namespace KeyKind {
inline constexpr int Numeric = 1;    // digits; "*" enters "000" (amounts, prices, counts, numeric codes)
inline constexpr int Decimal = 3;    // digits and "."
inline constexpr int Date = 4;       // digits and "/"
inline constexpr int Date2 = 6;      // as Date
inline constexpr int Digits = 7;     // digits only
inline constexpr int Code = 8;       // digits and ASCII letters
inline constexpr int Time = 9;       // digits and ":"
inline constexpr int Telephone = 10; // digits and "-"
} // namespace KeyKind

namespace Input {
enum class KeyVerdict {
    Pass,    // the character goes into the field
    Drop,    // the character is dropped
    Thousand // kind 1's "*": dropped, and "000" goes into the field instead
};
// The verdict on one typed character code (Enter 13 and Backspace 8 always pass).
KeyVerdict keyVerdict(int keyAscii, int kind);
// A code as its field takes it when typed: letters and digits only, at most maxLength of them.
// For the check at save, which a paste or a stored value may reach unfiltered.
bool isCode(const QString &code, int maxLength);
// A text as typed keys of the kind would enter it: what the kind drops and every control
// character left out, kind 1's "*" as "000". `dropped` says whether anything was left out.
// Kind 0 (free text) drops only the control characters and the halves of broken surrogate pairs.
QString typedText(const QString &text, int kind, bool *dropped = nullptr);
// A clipboard's text as one line: without the line breaks that end it ("\r\n" of a copied cell).
// `several` says whether a line break (or a line or paragraph separator) stays inside it.
QString oneLine(const QString &clipboard, bool *several);
// The longest leading part of the text within `length` UTF-16 units that splits no surrogate pair.
QString leftChars(const QString &text, qsizetype length);
} // namespace Input

// Sets keyAscii to 0 when a field of this kind does not take the character. Kind 1's "*" is
// set to 0 too: entering its "000" needs the field (the overload in core/gui/inputfilter.h).
void GsubKeyAsciiCheck(int &keyAscii, int kind);

// ---- Times and dates --------------------------------------------------------------------------

namespace Input {
// The empty form of the time input mask: no time entered.
inline const QString kNoTime = QStringLiteral("__:__");
} // namespace Input

// The completed form of a typed time "hh:mm" (a masked field's text, "_" for unfilled places):
// "_9:__" → "09:00", "12:__" → "12:00", "25:30" → "01:30", "12:75" → "12:00"; anything
// incomplete otherwise → "__:__".
QString GfncstrTimeFormat(const QString &text);

namespace Input {
// The date a date text names ("2010/4/1", "2010/04/01", "2010/ 4/ 1", "2010-04-01"); invalid for
// anything else. No range check.
QDate parseDate(const QString &text);
// The text as "yyyy/MM/dd" when it is a date from 1900/01/01 to 2059/12/31, else the empty text.
QString dateFormat(const QString &text);
} // namespace Input

// ---- Shift-JIS byte counts ------------------------------------------------------------------

// Bytes of the text in Shift-JIS: 1 for ASCII and half-width katakana, 2 for other characters.
int GfnclngLenB(const QString &text);
// The longest leading part of the text within the byte count. A double-byte character that the
// count would split is left out whole.
QString GfncstrLeftB(const QString &text, int bytes);

namespace Input {
// The count by the rule alone, which is what GfnclngLenB counts where the platform offers no
// Shift-JIS converter.
int lenBByRule(const QString &text);
// Hiragana and full-width katakana, punctuation, letters and digits turned half-width; voiced
// kana become two characters ("ガ" → "ｶﾞ"). Characters without a half-width form stay.
QString toHalfWidthKana(const QString &text);
// True when the text is not empty and holds only kana (either width), the prolonged sound mark
// and the voiced marks: the form of an input method's reading before conversion.
bool isKanaReading(const QString &text);

// Follows an input method's pre-edit and commit texts on one field and gives the reading of
// each completed conversion. The reading is the last all-kana pre-edit text before the commit
// (the pre-edit changes to the candidate once the user converts), or the committed text itself
// when that is all kana; half-width.
class ImeReading
{
public:
    void preedit(const QString &text);
    // The reading of this commit (empty when there was none), also kept as lastReading().
    QString commit(const QString &committed);
    QString lastReading() const { return m_last; }
    void reset();

private:
    QString m_kana;
    QString m_last;
    bool m_composing = false;
};
} // namespace Input

// ---- Hour texts -------------------------------------------------------------------------------

// Minutes shown as hours by the company's 時間表示 (GintJikanHyoji) and number format
// (GstrTimeFormat): 0 → m/60 "#,##0.0", 1 → m/60 "#,##0.00", 2 → hours + minutes/100
// "#,##0.00". 90 → "1.5", "1.50", "1.30". With blankForZero a text that reads as zero is empty.
QString GfncstrMinToHour(qint64 minutes, bool blankForZero);
// The inverse: the leading number of the text (separators ignored, none → 0) as minutes,
// rounded half to even. "1.30" under 2 → 90; "1,234.5" under 0 → 74070.
int GfnclngHourToMin(const QString &hourText);

namespace Input {
// The same with the display setting given (the format follows from it).
QString minToHour(qint64 minutes, bool blankForZero, int jikanHyoji);
int hourToMin(const QString &hourText, int jikanHyoji);
// The leading number of a text ("1,234.5abc" → 1234.5, "" → 0), as the hour and amount fields
// read their text.
double leadingNumber(const QString &text);
// A number in one of the display formats "#,##0", "#,##0.0", "#,##0.00" (thousands separators,
// the format's decimals, halves away from zero).
QString formatNumber(double value, const QString &format);
// A count or an amount as "#,##0" (1234 → "1,234").
inline QString countText(qint64 n) { return formatNumber(double(n), QStringLiteral("#,##0")); }
} // namespace Input

// ---- Spin steps (the new texts; the widget procedures apply them) ----------------------------

namespace Input {
// A date text moved by step days, or today when the text is no date.
QString spinDate(const QString &text, int step, const QDate &today);
// The amount moved by 100 × step as plain digits; unchanged when that would be negative.
QString spinKingaku(const QString &text, int step);
// A time "hh:mm" moved by stepMinutes × step on the clock, wrapping at midnight. An incomplete
// text comes back unchanged.
QString spinTime(const QString &time, int step, int stepMinutes);
// An hour text moved by stepMinutes × step, not below 0 and not above 32767 minutes.
QString spinHour(const QString &hourText, int step, int stepMinutes, int jikanHyoji);
} // namespace Input

// ---- Record-move buttons ------------------------------------------------------------------------

namespace Input {
struct MoveButtons
{
    bool back = false;    // first, previous
    bool forward = false; // next, last
};
// Which of the four buttons are enabled; a current index above the last is set to the last.
MoveButtons moveButtons(int &current, int last);
} // namespace Input

// ---- Clock ----------------------------------------------------------------------------------

namespace Input {
// "yyyy/mm/dd(aaa) hh:mm" with the one-character weekday: "2010/04/01(木) 09:05".
QString clockText(const QDateTime &t);
// The one-character weekday name of a date: 日 月 火 水 木 金 土.
QString youbi(const QDate &d);
} // namespace Input

// ---- Postal address ---------------------------------------------------------------------------

// 都道府県名 + 市区町村名 + 町域名 of the first 郵便番号 row of the code ("123-4567" or
// "1234567"); the empty text for an incomplete code ("_" left), an unknown code, no database or
// a failed query (reported by the database class).
QString GfncstrGetJusho(const QString &postalCode);

// ---- Numeric digits ---------------------------------------------------------------------------

namespace Input {
// Whether a numeric field keeps this text: empty, ".", or a number within intDigits integer and
// decDigits decimal digits (digits, an optional sign, thousands separators, one point).
bool numTextAccepted(const QString &text, int intDigits, int decDigits);
} // namespace Input
