#pragma once
#include "core/failure.h"
#include "core/gui/handover.h"
#include "core/gui/reviewsheet.h"
#include "excel/dispatch.h"
#include "review/workdaylists.h"
#include "timesheet/kinmuhyo_logic.h"
#include <QList>
#include <QStringList>

class ListGrid;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QRadioButton;

// What the holiday-work and substitute-workday lists share: one employee's workdays over a
// range of months in a grid of whole rows, a display option of two, and two modes. In list mode
// (the timesheet's menu) the screen's own command (F9) opens its dialog on the selected row for
// the employee of the open timesheet, with hard copy, Excel and close; in selection mode (a leave
// day of the day dialog) a prompt with ＯＫ and キャンセル picks a row, only rows of the second
// option are offered, the unit and employee are fixed, and no function key or menu acts.
class WorkdayListScreen : public ReviewSheet, public ExcelSource, public WorkdayPickHandOver, public TimesheetHandOver
{
    Q_OBJECT
public:

    ListGrid *grid() const { return m_grid; }
    QPushButton *ownCommand() const { return m_command; }
    QRadioButton *optTaisho[2] = {};
    QLabel *lblMessage = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

    // Shows the list read under the display option (the rows, figures and commands).
    void showList();
    // Reads the listed employee's days of the range again and shows them.
    void reload();
    // Takes the range first..last and selects the unit and employee again on its closing date,
    // which reads the list.
    void MsubChangeKikan(const QString &from, const QString &to);
    // Selection mode: hands the selected row's workday to the opener and closes; a check of the
    // screen may refuse it (its message shown, the screen stays).
    void cmdOK_Click();

    // What the list's workbook receives: the range, the units, the figures, the option and the
    // rows shown. The workbook is offered in list mode while rows are shown.
    WorkdayLists::Source excelSource() const;
    QString excelSourceName() const override { return screenName(); }
    bool buildExcelReport(ExcelDispatch::Report report, bool LblnOutputHouhou) override;

protected:
    struct Layout
    {
        QString title;
        QString grid;
        QStringList options;
        QString command, commandCaption;
        QStringList headers;
        QList<int> widths; // pixels
        QList<Qt::Alignment> alignments;
        ExcelDispatch::Report report;
    };
    WorkdayListScreen(const QString &name, const Layout &layout);

    // The end of the screen's construction, once its own part exists: the units, the opener's
    // starting values and the empty list.
    void finishSetup();
    // Where the screen puts its figures (the count and totals), shown in list mode only.
    QWidget *figuresBox() const { return m_figures; }
    virtual void readList() = 0;
    virtual void clearList() = 0;
    // The cells of the rows shown under the option (onlyOption: the second option).
    virtual QList<QStringList> shownRows(bool onlyOption) const = 0;
    virtual void showFigures() = 0;
    virtual QStringList figureTexts() const = 0;
    virtual void clearFigures() = 0;
    // The dialog of the own command on the shown row; true when it changed the timesheet's month.
    virtual bool openDialog(int row) = 0;
    // The cells of a list's shown days, each through its list's cells function.
    template <class Day> static QList<QStringList> cellRows(const QList<Day> &days, QStringList (*cells)(const Day &))
    {
        QList<QStringList> rows;
        for (const Day &d : days)
            rows << cells(d);
        return rows;
    }
    // The link dialog (Dialog over its Logic) on the shown day of the row, for the open
    // timesheet; true when it changed the timesheet's month.
    template <class Logic, class Dialog, class Day> bool openLinkDialog(const QList<Day> &shown, int row);
    virtual Failure checkPick(const QString &workday) const
    {
        Q_UNUSED(workday)
        return {};
    }

    bool onlyOption() const;
    KinmuHyoLogic *timesheetLogic();
    // The own command acts for the open timesheet's employee with its update right.
    bool commandAllowed();
    int shownCount() const { return int(m_shown.size()); }

    void beforeFirstShow() override;
    void afterShow() override;
    void employeeChosen() override;
    void noEmployee() override;
    void contextMenuEvent(QContextMenuEvent *e) override;

    void clearScreen();

private:
    void setSelectionDefault();
    void runCommand();
    void doubleClicked();

    QString m_title;
    ExcelDispatch::Report m_report;
    ListGrid *m_grid = nullptr;
    QPushButton *m_command = nullptr;
    QWidget *m_figures = nullptr;
    QWidget *m_selectionRow = nullptr;
    QList<QStringList> m_shown;
};
