#pragma once
#include "excel/calc/range.h"
#include "excel/calc/workbook.h"
#include <QString>
#include <functional>
#include <memory>

namespace Calc {

struct StartOptions
{
    bool headless = true;    // no window system; a report to be shown needs false
    // Longest wait for one call into the program (the start counts as one): when a call has
    // not returned in time, the process is killed and the call fails with ErrTimeout, as every
    // later call of the instance does.
    int timeoutMs = 30000;
};

// One private, hidden instance of the spreadsheet program for one report, with the members a
// report uses: open or add a workbook, reach the active sheet's cells, the selection, alerts
// and visibility, and the end (quit, or leave it running for the user).
// Every failing call throws Calc::Error. Destroying the object quits the instance unless it
// was left to the user.
class Application
{
public:
    explicit Application(const StartOptions &options = {});
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    // Opens a workbook file hidden. The file is loaded as a template, so that nothing the user
    // does with the report can overwrite it.
    Workbook open(const QString &path);
    // A new empty workbook, hidden.
    Workbook addWorkbook();
    Workbook activeWorkbook() const;

    // The active sheet of the active workbook and its cells.
    Sheet activeSheet() const;
    Range range(const QString &address) const { return activeSheet().range(address); }
    Range range(int row1, int column1, int row2, int column2) const
    {
        return activeSheet().range(row1, column1, row2, column2);
    }
    Range cell(int row, int column) const { return activeSheet().cell(row, column); }
    Range cells() const { return activeSheet().cells(); }
    Range rows(const QString &address) const { return activeSheet().rows(address); }
    Range columns(const QString &address) const { return activeSheet().columns(address); }
    // The range last selected (Range::select) in the active workbook.
    Range selection() const;

    // Visibility of the active workbook's window; a window shown before A1 was selected shows
    // the selection. Alerts are the program's own questions (such as "save changes?" when the
    // user closes a shown report); they stay off while the report is built.
    bool visible() const;
    void setVisible(bool on);
    bool displayAlerts() const;
    void setDisplayAlerts(bool on);

    // The printers the system offers to the program (empty when there is none).
    QStringList printerNames() const;

    // Ends the instance, discarding unsaved workbooks. Waits for the process; kills it when it
    // does not end in time.
    void quit();
    // Lets go of the instance and leaves it running with its windows for the user.
    void leaveToUser();
    bool isRunning() const;
    qint64 processId() const;

    // Reuse of one instance for report after report (Calc::Warm).
    // The deadline of every call from now on.
    void setTimeout(int ms);
    // Closes every document the instance holds, hidden ones too, and forgets the last report's
    // selection, visibility and alerts, so that the next report starts as on a new instance.
    void closeAll();
    // The documents the instance holds; asking is also the check that it still answers.
    int documentCount() const;
    // Running, and no call has run out of time.
    bool usable() const;

    struct Impl;

private:
    std::shared_ptr<Impl> d;
};

// The program's end: stops watching the instances left to the user (each is ended as soon as
// it holds no document while it is watched; one that still shows a report stays the user's).
void endWatching();

// Tests: printing writes this PDF file instead of going to a printer (empty: print).
void setPrintToFile(const QString &pdfPath);
QString printToFile();

// Benchmarks: told how long each stage of an instance's work took, as the stage ends (the
// start up to the connected desktop, a workbook's load, a print or its PDF). Empty: nothing is
// told.
enum class Stage { Start, Open, Print };
void setStageClock(std::function<void(Stage, qint64 nsecs)> clock);

} // namespace Calc
