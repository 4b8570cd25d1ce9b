#pragma once
#include "core/gui/handover.h"
#include "core/gui/monthsheet.h"
#include "rules/db/schedule_list.h"
#include <array>
#include <functional>

class OrganisationFilter;
class QComboBox;
class QLabel;

// スケジュール一覧: one employee's schedule for one pay month as a six-week calendar with the
// holiday names and four of each day's eight lines (a right click shows the other four). The
// openers set MstrNenGetudo, MintSimeDay and MstrShainBng. A click on a day's lines opens the
// day dialog through the opener the timesheet layer installs (setDayDialog); the month it hands
// back is stored, with its follow-ups, before another month or employee is shown and on closing
// (the timesheet's own month is handed back to it instead). Closing on another month over the
// timesheet has the timesheet's paid-leave counters read again.
class ScheduleIchiran : public MonthSheet, public ScheduleListHandOver, public ScheduleDayDetail
{
    Q_OBJECT
public:
    ScheduleIchiran();
    ~ScheduleIchiran() override;

    // The units chosen: the timesheet's at opening from it, else asked for ("　").
    QString MstrJigyoshoCd, MstrBumonCd, MstrBukaCd;

    // The day dialog as the timesheet layer opens it over this screen: the day, the screen's
    // month (written back when changed), the rights and the holder of the month.
    struct DayRequest
    {
        ScheduleIchiran *list = nullptr;
        QString dayText;
        bool mayUpdate = false;
        bool mayApprove = false;
        QString holder;
    };
    static void setDayDialog(std::function<void(DayRequest &)> open);

    ScheduleListLogic &logic() { return m_logic; }
    OrganisationFilter *filter() const { return organisation(); }

    // Stores the shown month, then reads and draws the chosen employee's month again (the
    // holiday calendar calls it after storing a pattern). A failed store keeps the month shown.
    void cmbName_Click();
    // Opens the day dialog for the day number (without a leading blank).
    void MsubShowDetail(const QString &dayText) override;
    // Loads the month of the key (after storing the shown one); false when that store failed.
    bool MsubSetNenGetudo(const QString &nengetsudo);
    void cmdKyujitu_Click();
    // Toggles the cell between lines 1..4 (white) and 5..8 (light yellow).
    void toggleLines(int cell);
    // The day numbers of the calendar's cells, empty outside the month (the day dialog's days).
    QStringList dayTexts() const;
    // The day dialog stored the month's schedule lines: every day shows them again, in the
    // half it shows.
    void showScheduleAgain();

protected:
    void beforeFirstShow() override;
    bool confirmUnload() override;
    void unload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void monthChosen(const QString &nengetsudo) override { MsubSetNenGetudo(nengetsudo); }
    // The month stored, the timesheet's own handed back to it.
    bool storeMonth() override;
    void takePeriod(const MonthRow::Range &range) override;
    PeriodUnits periodUnits() override;
    void nothingToChoose() override;

private:
    void unitChosen(int level);
    void ensureLoaded();
    void MsubClearSchedule();
    void MsubSetSchedule();
    void MsubSetShukujitu();
    void showLines(int cell, bool upper);
    // The schedule lines emptied, in their plain colours, and enabled or not.
    void clearLines(bool enabled);
    void blink();
    bool fromTimesheet() const;

    ScheduleListLogic m_logic;
    QPushButton *cmdKyujitu = nullptr;
    QPushButton *cmdPrint = nullptr;
    std::array<QLabel *, 42> m_frame{}, m_day{}, m_holiday{};
    std::array<QLabel *, 37 * 4> m_lines{};
    bool m_loaded = false;
    bool m_storeFailed = false;
    int m_nowIdx = -1;
    int m_nowColour = 0;
    bool m_blinkOn = false;
};
