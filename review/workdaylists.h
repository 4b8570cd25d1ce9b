#pragma once
#include "core/failure.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The two lists that tie a day off to the day worked for it: holiday work (休出, reason 300) with
// the compensatory leave (代休, 105–107) linked to it, and substitute workdays (振出, 400) with
// their substitute holiday (振休, 109). The link is the workday's text in the leave day's
// 対応出勤日 and nothing else, so both lists find it by text equality, in any month.
namespace WorkdayLists {

// The text a leave day stores to name its workday: the calendar year and month of the day in
// the key's period, the stored day and weekday ("2010/ 3/25(木)").
QString linkText(const QString &nengetsudo, int shimebi, const QString &day, const QString &youbi);

// The leave day's text in the prompt a leave day opens the lists with, whose first 14
// characters are the day "2010年 4月 5日(月)": "2010/ 4/ 5(月)".
QString leaveDayOfPrompt(const QString &message);
// A holiday-work day picked for that leave day: refused when it lies after it (the same day
// is taken).
Failure checkKyushutuPick(const QString &kyushutuDate, const QString &message);

// ---- holiday work ----

struct Daikyu
{
    QString date;     // the leave day's own text
    QString ryakusho; // short name of its reason (代休, 前代, 後代)
    int minutes = 0;
    int slot = 0; // the reason slot of the leave day that holds the link: 0 or 1
};

struct Kyushutu
{
    QString 休出日;
    QString 出勤時刻;
    QString 退勤時刻;
    int 勤務時間 = 0;
    // Every linked leave, in the order of the leave days; the grid shows the first two, but all of
    // them count against the time worked.
    QList<Daikyu> daikyu;
    int 未消化時間 = 0;

    Daikyu entry(int k) const { return k < daikyu.size() ? daikyu.at(k) : Daikyu(); }
};

struct KyushutuList
{
    QList<Kyushutu> days;
    qint64 kinmuTotal = 0;
    qint64 mishokaTotal = 0;
    bool readOk = true;

    // Every day, or only those with time left ("未消化時間 > 0 のみ").
    QList<Kyushutu> shown(bool onlyRemaining) const;
};

// The employee's holiday-work days of the months from..to (none when from > to) with their
// links from any month: two queries whatever the number of days.
KyushutuList readKyushutu(const QString &shainBng, const QString &from, const QString &to, int shimebi);
QStringList kyushutuHeaders();
// The seven cells of a row as the grid shows them.
QStringList kyushutuCells(const Kyushutu &d);

// ---- substitute workdays ----

struct Furishutu
{
    QString 振替出勤日;
    QString 出勤時刻;
    QString 退勤時刻;
    int 勤務時間 = 0;
    QString 振替休日; // the first linked substitute holiday's text; empty when none
};

struct FurishutuList
{
    QList<Furishutu> days;
    bool readOk = true;
    // Every day, or only those without a substitute holiday ("振替休日未設定のみ").
    QList<Furishutu> shown(bool onlyUnset) const;
};

FurishutuList readFurishutu(const QString &shainBng, const QString &from, const QString &to, int shimebi);
QStringList furishutuHeaders();
QStringList furishutuCells(const Furishutu &d);

// ---- what the workbooks receive ----

struct Source
{
    QString title;
    QStringList shozoku;      // the four unit and employee texts as shown
    QStringList figures;      // holiday work: count, time, time left; substitute days: the count
    QString taisho;           // the caption of the display option chosen
    QList<QVariantList> rows; // per grid row: its first cell, an empty cell, then its other cells
};
// title: "2010年 4月度～2010年 9月度　休出一覧" from the range combos' texts and the list's name.
Source source(const QString &listName, const QString &yearFrom, const QString &monthFrom, const QString &yearTo,
              const QString &monthTo, const QStringList &shozoku, const QStringList &figures, const QString &taisho,
              const QList<QStringList> &gridRows);

} // namespace WorkdayLists
