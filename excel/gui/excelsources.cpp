/*
 * Runs one report on the screen of a given name, using the instance already open or creating one
 * for the call, and afterwards closes only what it created itself.
 */
#include "excel/gui/excelsources.h"
#include "core/gui/screen.h"
#include "core/gui/screens.h"
#include <QPointer>

bool buildExcelReportOn(const QString &screen, ExcelDispatch::Report report, bool LblnOutputHouhou)
{
    QPointer<Screen> target = Screens::find(screen);
    QPointer<Screen> created;
    if (!target)
        target = created = Screens::create(screen);
    bool built = false;
    auto *source = dynamic_cast<ExcelSource *>(target.data());
    try {
        built = source && source->buildExcelReport(report, LblnOutputHouhou);
    } catch (...) {
        // Left to the caller's notice: a failed output must not end the program.
        built = false;
    }
    // A created screen that the report left visible stays open. Closing can delete the screen, so
    // the guarded pointer is tested again before kind() is read.
    if (created && !created->isVisible() && !created->isUnloading()) {
        created->close();
        if (created && created->kind() == Screen::Kind::Dialog)
            created->deleteLater();
    }
    return built;
}
