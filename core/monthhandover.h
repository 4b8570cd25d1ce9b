#pragma once
#include <QString>

// The month hand-over of the screens, plain data: the timesheet's logic fills it for the screens
// its menu opens, without reaching up into the screen layer.

// A screen on a closing date (会社情報設定, the employee editor, the unit lists).
struct SimeDateHandOver
{
    QString MstrSimeDate;
};

// A screen on a month, an employee and a unit: the organisation and employee lists, the
// schedule list, the histories and the timesheet's other targets. Each reads the members it
// needs; the rest stay empty.
struct MonthHandOver : SimeDateHandOver
{
    QString MstrNenGetudo;   // the month (year and month key)
    QString MstrNenGetudoTo; // the last month of a history
    int MintSimeDay = 0;     // its closing day
    QString MstrShainBng;    // the employee
    QString MstrJigyoshoCd;
    QString MstrBumonCd;
    QString MstrBukaCd;
    // A range of months a list opens on (有休一覧's fiscal year, the workday lists' period): its
    // first and last month keys; empty: the list's own.
    QString rangeFrom, rangeTo;
    QString shownYear;     // the fiscal year a screen of one year opens on (有休取得数)
    bool allKinds = false; // 有休一覧 opens with every kind of leave shown

    // The employee, his unit and his closing day as another screen holds them: the screen it
    // opens starts on the same person.
    void takeEmployeeOf(const MonthHandOver &from)
    {
        MintSimeDay = from.MintSimeDay;
        MstrShainBng = from.MstrShainBng;
        setUnit(from.MstrJigyoshoCd, from.MstrBumonCd, from.MstrBukaCd);
    }
    void setUnit(const QString &jigyoshoCd, const QString &bumonCd, const QString &bukaCd)
    {
        MstrJigyoshoCd = jigyoshoCd;
        MstrBumonCd = bumonCd;
        MstrBukaCd = bukaCd;
    }
};
