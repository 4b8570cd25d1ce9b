#pragma once
#include "excel/dispatch.h"
#include <QString>

// For a source that hands a report on to a sibling screen (the timesheet asks the detailed
// sheet and the work sheet for theirs): the screen's one instance builds it, the open screen as
// it is, or one loaded for the call and unloaded again when it stays hidden (its report decides
// what it shows, and may unload the screen itself). False when there is no such screen, it is
// no source, or it has not the report.
bool buildExcelReportOn(const QString &screen, ExcelDispatch::Report report, bool LblnOutputHouhou);
