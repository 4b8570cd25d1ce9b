#pragma once
#include "core/failure.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class CADO;

// The company's holiday patterns (休日パターン一覧), the national holidays (祝祭日一覧, shared by
// every company) and the company holidays of a pattern (会社規定休日一覧): checks and stores
// without a window. Every store that writes more than one row runs in one transaction.
namespace Holidays {

// Day classes: 0 national holidays, 1..7 Sunday..Saturday, 8 company holidays (colour only).
inline constexpr int kClasses = 9;
inline constexpr int kKindClasses = 8;

// Colour values as stored (red + 256 × green + 65536 × blue).
namespace Colour {
inline constexpr int White = 16777215;
inline constexpr int LightYellow = 12648447;
inline constexpr int Yellow = 65535;
inline constexpr int LightOrange = 12640511;
inline constexpr int Orange = 33023;
inline constexpr int Pink = 16761087;
inline constexpr int Purple = 12583104;
inline constexpr int Red = 255;
inline constexpr int Blue = 16711680;
inline constexpr int Black = 0;
} // namespace Colour

// The legend captions; the table's colour and kind columns are these followed by 色 or 区分.
const QStringList &classCaptions();

struct Pattern
{
    QString code;
    QString name;
    std::array<int, kClasses> colours{};
    std::array<int, kKindClasses> kinds{}; // 0 平日, 1 所定休日, 2 法定休日
};

// A pattern not yet stored: Sunday 法定休日 red, Saturday 所定休日 blue, national holidays
// 所定休日 red, company holidays red, weekdays 平日 black.
Pattern newPattern();

// Which field a failed check points at.
using Failure = ::Failure;

Failure checkPattern(const Pattern &p);

// The stored pattern of the company; false when there is none (or the query failed).
bool loadPattern(CADO &db, const QString &company, const QString &code, Pattern &p);
// The company's pattern codes in code order.
QStringList patternCodes(CADO &db, const QString &company);

// Stores the pattern: an insert when storedCode is empty, otherwise an update of the row stored
// under storedCode. A changed code is carried into the pattern's company holidays and the
// employees' holiday-pattern codes, all in one transaction: on any failure nothing changes.
bool storePattern(CADO &db, const QString &company, const Pattern &p, const QString &storedCode);
// Inserts the pattern and copies every company holiday of the source pattern under its code, in
// one transaction.
bool storeCopy(CADO &db, const QString &company, const Pattern &p, const QString &sourceCode);

// "（月）" for a valid date from 1900/01/01 to 2059/12/31, else the empty text.
QString weekdayText(const QString &year, const QString &month, const QString &day);

// One holiday as the dialog 休日編集 edits it.
struct HolidayEdit
{
    int sbt = 0;  // 0 national holiday, 1 company holiday
    int mode = 1; // 1 add, 2 modify the row stored under origMonth / origDay
    QString year;
    QString month; // as typed: "5", "05"
    QString day;
    QString name;
    int kubun = 1; // company holiday: 1 所定休日, 2 法定休日
    QString origMonth, origDay; // stored forms (" 5")
    // The item the messages name: 祝祭日名称 or 会社規定休日名称.
    QString item() const;
};

// The dialog's ordered check; the cross-table test reads the database.
Failure checkHoliday(CADO &db, const QString &company, const HolidayEdit &e);
// The stored month and day of the edit (" 5").
QString storedForm(const QString &typed);
// The insert or update of the edit: one statement, duplicates refused by the table's key.
bool storeHoliday(CADO &db, const QString &company, const QString &patternCode, const HolidayEdit &e);

bool deleteNational(CADO &db, const QString &year, const QString &month, const QString &day);
bool deleteCompany(CADO &db, const QString &company, const QString &patternCode, const QString &year,
                   const QString &month, const QString &day);
// 平日設定: the row of a day worked (休日区分 0). Refused (false, nothing written) for a pattern
// not yet stored: no row may carry an empty pattern code.
bool setWorkday(CADO &db, const QString &company, const QString &patternCode, int year, int month, int day);
// 休日設定: deletes the day's row of the pattern again. Refused for a pattern not yet stored.
bool setHolidayDay(CADO &db, const QString &company, const QString &patternCode, int year, int month, int day);

} // namespace Holidays
