#include "core/gui/help.h"
#include "core/gui/messagebox.h"
#include "core/gui/startup.h"
#include "core/instance.h"
#include "core/login.h"
#include "core/session.h"
#include "core/settings.h"
#include "rules/db/kinmu_loaders.h"
#include "timesheet/dialog/gui/shosaisettei.h"
#include "timesheet/gui/kinmuhyo.h"
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Korvani"));
    Startup::GfncblnLoadQtTexts(app);
    MessageBoxWidget::install();

    SingleInstance instance;
    if (!GfncblnStartAllowed(instance))
        return 0;
    Help::GsubSetHelpFile(Settings::helpFile());
    Timesheet::registerScreens();
    DayDialog::registerActions();
    Login::setWorkRulesLoader([] {
        GsubGetKinmuTaikei();
        GsubGetJiyu();
        GsubGetKyujitsuPatternList();
    });

    Startup::GsubStart(app.arguments().mid(1));
    const int status = app.exec();
    // The session's connection goes before the application, which owns Qt's table of connections.
    GobjCADO.reset();
    return status;
}
