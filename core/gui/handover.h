#pragma once
#include <QString>
#include <functional>
#include "core/monthhandover.h"

// What a screen takes from its opener, typed. A screen whose class its openers may include gets
// public members of its own; the structs here are for screens that openers in lower or unlinked
// folders open by name (the screen derives from its struct). The opener fills them through
// Screens::open<T>() (core/gui/screens.h) before the screen shows.

// The schedule list (スケジュール一覧): the month, its closing day and the employee.
struct ScheduleListHandOver
{
    QString MstrNenGetudo;
    int MintSimeDay = 31;
    QString MstrShainBng;
};

// The schedule list as the main menu uses it, loaded but not shown: it opens the day dialog of a
// day of its month at once (the day number as text, without a leading blank).
class ScheduleDayDetail
{
public:
    virtual void MsubShowDetail(const QString &dayText) = 0;

protected:
    ~ScheduleDayDetail() = default;
};

// The employee list opened from a unit editor: the members of the unit on its closing date.
struct UnitMembersHandOver
{
    QString MstrSimeDateFrom;
    QString MstrJigyoshoFrom;
    QString MstrBumonFrom;
    QString MstrBukaFrom;
};

// The employee list (社員一覧): its month and employee, and from a company or unit editor that
// unit.
struct ShainListHandOver : MonthHandOver, UnitMembersHandOver
{
};

// The employee list as its editor reads it: the unit shown (empty: all of that level), which a new
// record takes, and the month, which names its workbooks.
class ShownEmployeeList
{
public:
    virtual QString jigyoshoCd() const = 0;
    virtual QString bumonCd() const = 0;
    virtual QString bukaCd() const = 0;
    virtual QString shownMonth() const = 0;

protected:
    ~ShownEmployeeList() = default;
};

// The lists of the general masters (各種マスタ一覧, 事由一覧 …): which master, and for the
// detail lists the process.
struct MasterKindHandOver
{
    QString MstrMasterKind;
    QString MstrKouteiCd;
};

// The holiday calendar (休日一覧): the pattern shown (MintMode 1 new, 2 existing), the year, and
// whether the opener only looks at the calendar (store, copy and F11 out of reach; codeFixed:
// the code too).
struct HolidayCalendarHandOver
{
    int MintMode = 2;
    QString MstrSelKyujituPtnCd;
    int shownYear = 0; // 0: this year
    bool calendarOnly = false;
    bool codeFixed = false;
};

// The exclusive-use row a screen holds for its children: who else holds it (empty: the screen
// holds it itself) and whether the screen may update. Children opened on it follow the row.
struct HeldRow
{
    QString MstrUserName;
    bool MblnUpdKaisha = false;
};

// The answer of the postal-code search (郵便番号検索): the code chosen and its address.
struct PostalAnswer
{
    QString MstrYuubin;
    QString MstrJusho;
};

// The workday lists (休出一覧, 振替出勤一覧) opened by a leave day to pick the day worked for it:
// selection mode, the prompt (the leave day "yyyy年 m月 d日(曜)" and what to pick), and where the
// chosen workday's link text goes. List mode otherwise.
struct WorkdayPickHandOver
{
    bool selection = false;
    QString message;
    std::function<void(const QString &)> chosen;
};

// The payroll item selection (給与ソフト連携) opened from the timesheet list: the month, the unit
// and the closing date the list shows, which its text export writes (all empty from elsewhere).
struct KyuyoTargetHandOver
{
    QString nengetsudo;
    QString jigyoshoCd, bumonCd, bukaCd;
    QString simeDate;
};
