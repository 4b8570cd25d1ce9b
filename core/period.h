#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

// Month keys (年月度, "2010 4": four-digit year and the month right-aligned in two characters),
// pay periods under a closing day (締日, 31 = month end), fiscal years (年度) and halves (年度期).
// Date texts made here carry a blank before a one-digit month or day ("2010/ 4/ 1"); the
// database class turns them into dates when they are bound as parameters.

// Raised only while a shared procedure changes a year combo by code: the screens' month-change
// reactions do nothing while it is set.
extern bool GblnComboSet;

// 4 → " 4", 12 → "12", 0 → " 0".
QString GfncstrSpace2(int n);

// The key of the date (year, month, day) under the closing day.
QString GfncvarGetNengetsudo(int shimebi, int year, int month, int day);

// Closing-date text of a key: "2010/ 4/20", "2010/ 4/5" (closing day 5), "2010/ 2/28" (31).
QString GfncvarShimeDateFromYM(const QString &nengetsudo, int shimebi);
// First-date text of a key: "2010/ 3/21", "2010/ 4/ 1".
QString GfncvarStartDateFromYM(const QString &nengetsudo, int shimebi);
// Closing-date text of the period holding the date "yyyy/mm/dd" (a blank before a one-digit
// month or day is accepted); the empty text for an empty or unreadable date text.
QString GfncvarShimeDateFromDate(const QString &dateText, int shimebi);
QString GfncvarShimeDateFromDate(const QDate &date, int shimebi);

// Calendar year and month of a day number (1..31) of the key's period.
void GsubGetYearMonth(const QString &nengetsudo, int shimebi, int day, int &year, int &month);
// The same as texts: four-digit year, two-character month and day (" 5").
void GsubGetYMDStr(const QString &nengetsudo, int shimebi, int day, QString &yearText, QString &monthText,
                   QString &dayText);
// The same as one date text "yyyy/mm/dd" in that form: "2010/ 4/ 5".
QString dayDate(const QString &nengetsudo, int shimebi, int day);

// Index (0..30) of the day number (text, " 1".."31") within the key's period.
int GfncintGetDayIndex(const QString &nengetsudo, int shimebi, const QString &dayText);

// Whole months from the first date to the second.
int GfnclngMonthDiff(const QDate &from, const QDate &to);

// Fiscal year, fiscal half key ("20100", "20101") and its months, by the company's 年度末月
// (GintNendoMatsu).
int GfncintGetNendo(const QString &nengetsudo);
QString GfncstrGetNendoKi(const QString &nengetsudo);
QString GfncstrGetKiStart(const QString &nendoKi);
QString GfncstrGetKiEnd(const QString &nendoKi);
// Fills every element of keys with the half's months from its first one on (an array longer than
// six runs on into the following months); an empty list receives the half's six keys.
void GsubGetNendoNengetsu(const QString &nendoKi, QStringList &keys);

// The pure rules behind the procedures above and the combo stepping, free of session values.
namespace Period
{

struct YM {
    int year = 0;
    int month = 0;
};

QString key(int year, int month);       // (2010, 4) → "2010 4"
YM parseKey(const QString &nengetsudo); // "2010 4" → (2010, 4)
YM addMonths(YM ym, int months);
QDate shimeDate(const QString &nengetsudo, int shimebi); // the closing date as a date
QDate startDate(const QString &nengetsudo, int shimebi); // the first date as a date
// A month key as stored: four digits of the year (from 0001) and the month 1..12, two
// characters with a leading blank below 10 (a key without the blank is read too).
bool isKey(const QString &nengetsudo);
// The fiscal year of the key; 0, which no year's row takes, for anything not a month key.
int nendo(const QString &nengetsudo, int nendoMatsu);
QString nendoKi(const QString &nengetsudo, int nendoMatsu);
// Key of month i (0..11, or beyond) of fiscal year y.
QString nendoMonth(int nendo, int i, int nendoMatsu);

// Positions of a year and a month combo after one step. Unchanged when already at the end.
struct ComboPos {
    int year = -1;
    int month = -1;
    bool yearChanged = false;
};
ComboPos stepForward(int yearPos, int yearCount, int monthPos, int monthCount);
ComboPos stepBack(int yearPos, int yearCount, int monthPos, int monthCount);

// The from/to settings of a history range of `kikan` months (" 1".."12") ending with the key.
struct RirekiRange {
    bool startYearKept = false; // the start year combo stood on its first item: start = its first month
    QString startYear;          // text for the start year combo (when not kept)
    QString startMonth;         // two-character text for the start month combo (when not kept)
    QString endYear;
    QString endMonth;
};
RirekiRange rirekiRange(const QString &nengetsudo, const QString &kikan, bool startYearAtFirst);

} // namespace Period
