#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

class CADO;

// What the main menu shows, computed from the session without a window.
namespace MenuData {

// The company selector: the companies of the database (the template company "　" is not one of
// them), whether "＜新規＞" is offered and whether the session's company may be deleted.
struct KaishaChoice
{
    QStringList items;     // "code：name", in code order
    int current = -1;      // the session's company
    bool offerNew = false; // "＜新規＞" after the companies
    bool allowDelete = false;
};
KaishaChoice readKaishaChoice();

inline const QString kShinki = QStringLiteral("＜新規＞");

// The day's schedule lines of the logged-in user (at most eight), formatted for the menu:
// "09:00-10:30 打合せ", a line without times shows its text alone.
QStringList scheduleOfDay(const QDate &date);
QString formatScheduleLine(const QString &start, const QString &end, const QString &text);

// Companies of the database besides the template company; -1 when the table cannot be read.
int companyCount(CADO &db);

} // namespace MenuData
