/*
 * Brings the program up in a fixed order, runs the event loop, then tears down by hand what must
 * not outlive it. Screens, day-dialog actions and the work-rules loader are registered before the
 * start call, which receives the command line. A refused start leaves early.
 */
#include "core/gui/help.h"
#include "core/gui/messagebox.h"
#include "core/gui/startup.h"
#include "core/instance.h"
#include "core/login.h"
#include "core/session.h"
#include "core/settings.h"
#include "employees/gui/employees_screens.h"
#include "maintenance/gui/maintenance_screens.h"
#include "excel/cexcel.h"
#include "organisation/gui/organisation_screens.h"
#include "review/gui/review_screens.h"
#include "rules/db/kinmu_loaders.h"
#include "rules/gui/rules_screens.h"
#include "timesheet/dialog/gui/shosaisettei.h"
#include "timesheet/gui/kinmuhyo.h"
#include "worksheets/gui/worksheets_screens.h"
#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    // Checked before QApplication is constructed, because Qt ends the process itself when it
    // cannot reach a display; stderr is the one channel left.
    if (const QString notice = Startup::missingDesktopNotice(); !notice.isEmpty()) {
        std::fputs(notice.toLocal8Bit().constData(), stderr);
        return 1;
    }
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Korvani"));
    Startup::loadQtTexts(app);
    MessageBoxWidget::install();

    SingleInstance instance;
    // A refused start returns before the stale-spreadsheet cleanup and counts as success, exit
    // code 0.
    if (!startAllowed(instance))
        return 0;
    Help::setHelpFile(Settings::helpFile());
    // A spreadsheet process left behind by a killed run would hold its profile and block reports.
    CExcel::clearStaleInstances();
    Rules::registerScreens();
    Timesheet::registerScreens();
    Organisation::registerScreens();
    Employees::registerScreens();
    Review::registerScreens();
    Worksheets::registerScreens();
    Maintenance::registerScreens();
    DayDialog::registerActions();
    Login::setWorkRulesLoader([] {
        GsubGetKinmuTaikei();
        GsubGetJiyu();
        GsubGetKyujitsuPatternList();
    });

    // The first argument is the program's own name, so it is dropped.
    Startup::start(app.arguments().mid(1));
    // Held in a variable so the cleanup below runs before the exit code is returned.
    const int status = app.exec();
    CExcel::endWarmInstance();
    // The session's connection goes before the application, which owns Qt's table of connections.
    GobjCADO.reset();
    return status;
}
