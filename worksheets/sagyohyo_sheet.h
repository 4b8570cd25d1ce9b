#pragma once
#include "rules/kinmu_records.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class CADO;

// One employee's work sheet 作業表 of a month in memory: up to GintSagyoMax rows, each a job
// ("番号：名称") with an optional process code, times 31 day slots of minutes, the paid leave of
// each day, the timesheet's days of the month and the employee's hourly price. Every day's rows
// add up to the day's worked time less its leave once the sheet is loaded; time entry and the row
// commands keep that sum. Runs without a window: the screen 作業表 and the re-store after every
// timesheet store both use it.
class SagyoHyoSheet
{
public:
    using Slots = std::array<qint32, 31>;

    // The employee-month and the closing day (31 = month end) the sheet is loaded for.
    QString MstrShainBng;
    QString MstrNenGetudo;
    int MintSimeDay = 31;

    // --- the sheet ---
    KinmuDays MtypKinmuData;
    int MintDayCount = 0;
    qint32 MlngTanka = 0;
    QStringList MstrSagyo;    // per row
    QStringList MstrKouteiCd; // per row
    QList<Slots> MintSagyoTime; // per row, then day slot
    QList<qint32> MlngSumSagyoTime; // per row
    Slots MlngDaySagyoTime{};
    Slots MintYuukyuTime{};
    qint32 MlngSumYuukyuTime = 0;
    // Set by a store that found the sheet changed (also one that failed).
    bool MblnSaveSagyo = false;

    int rowCount() const { return int(MstrSagyo.size()); }
    qint32 minutes(int row, int slot) const { return MintSagyoTime.at(row).at(size_t(slot)); }
    // The sum of every row's month total.
    qint32 totalSagyoTime() const;

    // Every row and day emptied for GintSagyoMax rows (at least one).
    void MsubRedimSagyo();
    // Loads the sheet of MstrShainBng and MstrNenGetudo and balances it against the worked time.
    // timesheetDays: the timesheet's days of that month in memory (their leave from the first
    // reason); null: the days stored, or a fresh calendar. justStored: those days are the ones the
    // caller's open transaction has just stored. False when the stored rows could not be read
    // (the sheet is then balanced as if none were stored).
    bool MsubGetSagyoData(const KinmuDays *timesheetDays = nullptr, bool justStored = false);
    // The sheet differs from what was loaded or last stored.
    bool MfncblnChangedSagyoData() const;
    // Stores the sheet under the month key when it changed, in one transaction (a savepoint inside
    // the caller's). Inside it the amounts take the unit price and the days' approval (their flags
    // and the unapproved-day count) as they stand in the database, and a day whose stored worked
    // time or leave another user changed since the load is balanced again against the stored day,
    // as the load balances; unless quiet, a kept store that so changed the sheet's minutes says
    // on which days. Only a kept store makes it the sheet as stored; a failure leaves the tables
    // and the sheet's changed state as they were and, unless quiet, is told once: the 格納失敗
    // message, or the database's own when the server was lost.
    // True when nothing had to be stored or it was stored.
    bool MsubSaveSagyoData(const QString &nengetsudo, bool quiet = false);
    // The last store took days over from the timesheet as another user had stored it.
    bool followedStoredDays() const { return m_followed; }
    // A row with a job, a process code or a month total other than 0.
    bool MfncblnUsedSagyoRow(int row) const;
    // The day slot whose 日 is " 1" (the 日IDX of a slot is the slot less it).
    int firstOfMonthSlot() const;

    // --- time entry ---
    // The check of a typed cell of the row on the day and the exchange of its change with the
    // later rows in use of the day (cyclic). Returns the text the cell then holds.
    QString validateTime(int row, int slot, const QString &text);
    // The text a spin of the cell by steps (time steps of GintJikanKankaku) gives, before its check.
    QString steppedCellTime(int row, int slot, int steps) const;

    // --- row commands ---
    // Deletes the row, its minutes going to the first other row in use; the rows below move up.
    // Asks first and refuses with a message when it must. jobText and kouteiText: what the
    // row's combo and process field show. True when the row was deleted.
    bool deleteSheetRow(int row, const QString &jobText, const QString &kouteiText);
    // Takes the jobs and processes of the previous month's rows (the minutes stay), after asking.
    // True when they were taken.
    bool copyPreviousMonth();
    // No employee: an empty calendar of the month (closing day and holiday pattern given), taken
    // as the sheet as stored.
    void MsubClearSagyoData(int simeDay, const QString &kyujitsuPtnCd);

    // The jobs offered for the month to an employee of the unit: "番号：名称" of the jobs of the
    // month's fiscal half with a number, of exactly the unit at each level given (an empty code
    // does not limit), whose period overlaps the month's. Empty when the query failed.
    static QStringList jobsOfTheMonth(const QString &nengetsudo, int simeDay, const QString &jigyoshoCd,
                                      const QString &bumonCd, const QString &bukaCd);

private:
    void MsubSetSagyoBak();
    void balance(bool fromDb);
    void balanceDay(int slot, qint32 bookable);
    int leaveOf(const GtypKinmuDay &d) const;
    qint32 bookableOf(const GtypKinmuDay &d) const { return d.勤務時間 - leaveOf(d); }
    // The timesheet days of the sheet's month as stored (a fresh calendar when none are); the
    // number of days. ok: false when they could not be read.
    int readStoredDays(KinmuDays &days, bool *ok = nullptr) const;
    bool followStoredDays(CADO &db);

    QStringList m_sagyoBak, m_kouteiBak;
    QList<Slots> m_timeBak;
    Slots m_yuukyuBak{};
    // Stored rows the sheet could not place (a day outside the period, a row beyond the rows):
    // the next store writes the month without them.
    bool m_dropped = false;
    // Each day's worked time less leave as the timesheet had it stored when the sheet was loaded;
    // not kept for days the caller's own transaction has just stored.
    Slots m_storedBookable{};
    bool m_keepStored = false;
    bool m_followed = false;
    // The day slots whose minutes the last store changed from what the sheet held, told once it is kept.
    QList<int> m_followedDays;
};

// The paid-leave minutes of a timesheet day by its first reason: 有休 the day's pattern's
// scheduled minutes, 前有 its morning half, 後有 its afternoon half; any other day 0.
int sagyoYuukyuMinutes(const GtypKinmuDay &day);

// The work sheet's re-store after a timesheet store: the sheet of the month's employee loaded
// from the stored days, balanced and stored inside the store's transaction. Registered as the
// month store's follow-up (and the employee editor's re-pricing) by registerSagyoHyoHooks().
bool GsubSaveSagyoHyo(const KinmuDays &days, const GtypKinmuMonth &month);
void registerSagyoHyoHooks();
