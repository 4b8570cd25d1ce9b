#pragma once
#include "core/failure.h"
#include "core/schedule.h"
#include "rules/kinmu_records.h"
#include "rules/kinmu_tables.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// The day dialog 詳細設定 without a window: one day of one employee's month, edited on the
// dialog's own copy of the whole month (31 day records and the month record), recomputed by the
// time engine after every change and handed back to the opener when the dialog closes. Every
// opener hands its month the same way, so what is copied in and out never depends on who opened.
//
// Showing a day never changes it: only the operations named Msub… below change the records.
// The reason combos are a function of the day record plus the kind chosen in each slot; the
// automatic reasons (lateness, early leave, a worked holiday, a worked absence) pick reasons by
// their short names, so the order of the company's reason table does not matter.
class ShosaiLogic
{
public:
    static const QString kGamen;        // "詳細設定"
    static const QString kKinmuHyo;     // "勤務表"
    static const QString kKinmuShosai;  // "勤務表詳細"
    static const QString kScheduleList; // "スケジュール一覧"

    // ---- hand-over, set by the opener before loadFrom ----
    QString callerScreen; // the opener's screen name: its day navigation and schedule list
    QString MstrNenGetudo;
    QString MstrShainBng;
    // The employee's weekday and holiday work patterns (a holiday reason switches between them).
    QString heijitsuTaikeiCode, kyujitsuTaikeiCode;
    int MintYuukyuZan = 0; // remaining paid-leave days (the opener's, copied at load)
    int MintHanKyuZan = 0; // remaining half days
    bool MblnChanged = false;
    bool MblnKngnUpdKinmu = false;
    bool MblnKngnShonin = false;
    QString MstrUserName; // another holder of the month's exclusive-use row
    // The schedule list: its calendar cell of the month's first day, the 42 day captions of its
    // calendar ("" for cells outside the month) and the flag it raises while positioning.
    int MintFirstIdx = 0;
    QStringList listDays;
    bool MblnExitTableSet = false;

    // ---- working state ----
    KinmuDays MtypShosaiData;
    KinmuDays MtypShosaiDataBak;
    GtypKinmuMonth MtypShosaiGetudo;
    ScheduleMonth MtypScheduleBak;
    ScheduleDay shownLines; // the lines the dialog shows for the current day
    int MintCurDayIdx = 0;
    bool MblnFirstShow = true;

    // ---- opening and moving between days ----

    // Takes a copy of the opener's month and of its remaining paid-leave days and keeps a copy to
    // compare with at closing. unload writes them back into the same places when the month
    // changed; the opener outlives the modal dialog.
    void loadFrom(KinmuDocument &opener, int &yuukyuZan, int &hanKyuZan);
    // Caption suffix: "　「holder」使用中", "　（読み取り専用）" or "".
    QString captionSuffix() const;
    int shimebi() const;
    // Slot of a typed day number, -1 when the text is no day of the month.
    int dayIndex(const QString &dayText) const;
    // Moves to the typed day: keeps the shown lines of the day left, shows the new one. False
    // (nothing changes) for a text that names no day of the month.
    bool moveToDay(const QString &dayText);
    void MsubShowShosai(int idx);
    QString title() const;     // "2003年 9月24日(木) 詳細設定"
    QString dayText() const;   // the shown day number, trimmed
    bool canPrev() const;
    bool canNext() const;
    QString prevDayText() const;
    QString nextDayText() const;

    const GtypKinmuDay &day() const { return MtypShosaiData[size_t(MintCurDayIdx)]; }

    // ---- reasons (slot 0 is reason 1) ----

    struct Item
    {
        QString text;  // "code：name", or "" for the empty item
        int color = 0; // Windows colour value of the item's text
    };
    QStringList kindItems(int slot) const;
    int kindIndex(int slot) const { return m_kind.at(size_t(slot)); }
    bool kindEnabled(int slot) const;
    bool kindLocked(int slot) const; // reason 1's kind on a holiday
    QList<Item> reasonItems(int slot) const;
    int reasonIndex(int slot) const; // the slot's reason in reasonItems, -1 when none
    bool reasonEnabled(int slot) const;
    int reasonColor(int slot) const;
    QStringList detailItems(int slot) const;
    int detailIndex(int slot) const;
    bool detailEnabled(int slot) const;
    // A compensatory leave or substitute holiday that may be linked to its workday.
    bool linkArmed(int slot) const;

    void chooseKind(int slot, int index);
    void chooseReason(int slot, const QString &itemText);
    // False when the detail is refused (lateness or early leave the day does not have).
    bool chooseDetail(int slot, const QString &itemText);
    // The text a workday list wrote into the slot's link label.
    void setLink(int slot, const QString &text);
    // Asks "クリア確認"; unless No, empties the link and the compensatory minutes.
    bool clearLink(int slot);

    // ---- times, work pattern and computed times ----

    enum TimeBox { Shukkin, Gaishutu, Sainyuu, Taikin };
    QString time(TimeBox box) const;
    // The box shows text: stored into the day, the month recomputed (with the automatic reasons).
    void enterTime(TimeBox box, const QString &text);
    void MsubClearTime();
    QString spinDefault(TimeBox box) const;
    // The worked-time label's menu: クリア, 一括入力時間設定, 所定出退勤時刻設定.
    void clearTime();
    void timeIkkatsu();
    void timeShotei();

    QStringList patternItems() const;
    int patternIndex() const { return day().patternIndex(); }
    bool patternIsHoliday() const;
    void choosePattern(int index);

    // Recomputes the month and applies the automatic reasons; nested requests while they apply
    // are dropped.
    void MsubSetKinmuTime();

    struct Computed
    {
        QString kinmu, tujyo, zangyo, futu, sinya, tikoku, soutai, gaishutu;
        QString futuTitle, sinyaTitle;
        int futuTitleColor = 0, sinyaTitleColor = 0;
    };
    Computed computed() const;

    // ---- approval ----

    bool shoninEnabled() const { return MblnKngnUpdKinmu && MblnKngnShonin; }
    bool approved() const { return day().承認未承認フラグ == 1; }
    // Times, pattern and reasons may be edited: the day is unapproved and the month is ours.
    bool editable() const { return MblnKngnUpdKinmu && !approved(); }
    int backColor() const; // computed-time and link labels
    void MsubSetShonin(int flag);

    // ---- schedule lines ----

    bool scheduleEnabled() const { return MblnKngnUpdKinmu; }
    void setLine(int line, const QString &start, const QString &end, const QString &text);
    // Asks "クリア確認" for a line that is not blank; unless No, the line becomes blank.
    bool clearLine(int line);
    // The employee's registered lines as combo items "hh:mm-hh:mm  text".
    QStringList registeredItems;
    void loadRegistered();
    // Start (characters 1–5), end (7–11) and text (from 14) of a registered item.
    static GtypScheduleLine registeredLine(const QString &item);
    bool scheduleChanged() const;
    // Stores the month's lines when they differ from the baseline. False when the store failed.
    bool saveScheduleIfChanged();
    // One line as the schedule list's cells show it.
    static QString scheduleLabelText(const GtypScheduleLine &line);

    // ---- the workday lists of compensatory leave and substitute holidays ----

    // How the list that picks a slot's workday is to be opened: which list, its message, and
    // the period of GstrKyushutsuIchiranKikan months that ends with the dialog's month (year
    // texts, month combo index 0..11 of the first month, month text of the last).
    struct TaiouRequest
    {
        bool valid = false;
        int slot = 0;
        QString list; // "休出一覧", or "振替出勤一覧" for a substitute holiday (109)
        QString message;
        Failure refused; // why no list opens: a substitute holiday pairs through reason 1 only
        QString yearFrom, yearTo, monthTo;
        int monthFromIndex = 0;
    };
    TaiouRequest taiouRequest(int slot) const;
    // Stores the working month so that the list reads the current reasons.
    bool storeForList();

    // ---- closing ----

    bool unloadChangedSchedule = false; // the last unload found changed schedule lines

    // Keeps the shown lines, stores changed schedule lines and decides MblnChanged; when the
    // month changed, writes the days, their totals and the balances back to the opener's month
    // and balances given at load. Returns MblnChanged.
    bool unload();

private:
    GtypKinmuDay &cur() { return MtypShosaiData[size_t(MintCurDayIdx)]; }
    bool holiday() const { return day().休日区分 > 0; }
    QString kindName(int slot) const;
    void deriveKinds();
    void applyKind(int slot, int index);
    void applyReason(int slot, const QString &itemText);
    bool applyRules(int slot, const QString &name);
    bool applyDetail(int slot, const QString &itemText);
    // Reason and detail by short name, wherever the slot's lists hold them. False when absent.
    bool chooseByName(int slot, const QString &shortName, const QString &detailShortName);
    void choosePatternCode(const QString &code);
    void clearSlot(int slot);
    void recalc();
    void autoReasons();
    void addAuto(const QString &r);
    void dropAuto(const QString &r);
    void clearTaiouDate();
    void backToHoliday();
    QString patternText(KinmuJikoku KinmuTaikei::*field) const;
    int patternMinutes(qint16 KinmuTaikei::*field) const;

    KinmuDocument *m_opener = nullptr;
    int *m_openerZan = nullptr, *m_openerHanZan = nullptr;
    std::array<int, 2> m_kind{-1, -1};
    bool m_calc = false;
    bool m_hold = false; // recompute without the automatic reasons
};
