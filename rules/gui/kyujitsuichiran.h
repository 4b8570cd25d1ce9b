#pragma once
#include "core/gui/handover.h"
#include "core/gui/recordeditor.h"
#include "rules/db/holiday_year.h"
#include "rules/db/holidays.h"
#include <array>

class ClickLabel;
class ListGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;

// 休日一覧: one holiday pattern of the company (kinds and colours of the nine day classes) with
// the calendar of one year, the year's national holidays and the pattern's company holidays.
// The openers hand over MintMode (1 new, 2 existing), MstrSelKyujituPtnCd, the year and whether
// they only show the calendar (HolidayCalendarHandOver) before the show. The moves are active
// only when the masters list opened it. Holidays are edited only while the pattern may be
// changed and is stored (a new pattern has no holidays until its first store). After a store
// the opener shows the pattern's days again (the main menu its calendar, the schedule list its
// month; the masters list follows recordSaved) and the open timesheet reads its month again.
class KyujitsuIchiran : public RecordEditor, public HolidayCalendarHandOver
{
    Q_OBJECT
public:
    KyujitsuIchiran();

    bool MblnClose = false;

    bool MblnUpdKyujitu() const;
    const HolidayYear &year() const { return m_year; }
    const Holidays::Pattern &pattern() const { return m_pattern; }
    QString yearText() const;

    // Public handlers (the holiday dialog and the tests run them).
    void MsubGetAndSetKyujituList(const QString &month = {}, const QString &day = {});
    void fxgShukusai_SelChange();
    void fxgKyujitu_SelChange();
    void cmdUpdate_Click();
    void cmbKyujituKbn_Click(int i);
    // The colour chosen for class i (the colour dialog's answer; an invalid colour is a cancel).
    void setClassColour(int i, const QColor &chosen);
    // Calendar and list actions.
    void lblDay_DblClick(int cell);
    void lblDay_MouseMove(int cell);
    // The background menu of a day cell, its items made visible by the cell's look.
    QMenu *MenuHolyday_For(int cell);
    void 新規_Click(int list);
    void 修正_Click(int list);
    void 削除_Click(int list);
    void 休日設定_Click();
    void 平日設定_Click();
    void fxg_DblClick(int list);

    ListGrid *fxgShukusai = nullptr;
    ListGrid *fxgKyujitu = nullptr;
    QComboBox *cmbYear = nullptr;
    QMenu *MenuHolyday = nullptr;
    QMenu *MenuUpdate = nullptr;
    int MintSelDayIdx = -1;

protected:
    bool load(const QString &key) override;
    void clear() override;
    void collect() override;
    Failure check() override;
    bool save(CADO &db) override;
    QString recordKey() const override { return m_pattern.code; }
    QList<QWidget *> fields() const override;
    void beforeFirstShow() override;
    void afterSave() override;
    void unload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildLegend();
    QWidget *buildCalendar();
    QWidget *buildLists();
    void showPattern();
    void paintCells();
    void fillLists();
    void setMoves();
    bool fromMasterList() const;
    bool mayEditHolidays() const;
    // The selected day made a holiday or a workday of the pattern, once the user agrees.
    void setSelectedDay(bool holiday);
    // The update question before a list action; false when the action is to stop.
    bool askBeforeListAction();
    void openEdit(int list, int mode);
    void blink();

    Holidays::Pattern m_pattern;
    HolidayYear m_year;
    bool m_painting = false;
    QLineEdit *txtKyujituPtnCd = nullptr;
    QLineEdit *txtKyujituPtnName = nullptr;
    std::array<QComboBox *, Holidays::kKindClasses> cmbKyujituKbn{};
    std::array<QLabel *, Holidays::kClasses> lblKyujitu{};
    std::array<ClickLabel *, HolidayYear::kCells> m_cells{};
    bool m_blinkOn = false;
    QString m_keepMonth, m_keepDay; // the holiday a store after the holiday dialog keeps selected
    QString m_renamedFrom;          // the code the pattern was stored under before this save
};
