#pragma once
#include <QList>
#include <QString>
#include <QStringList>

struct KinmuListReport;
namespace KinmuRireki {
struct Source;
}
namespace YuukyuList {
struct Source;
}

// The review screens' workbooks: each builds its report object, fills its template from what the
// screen shows and shows (true) or prints (false) it. The screen shows the hourglass around the
// call. A shown report's sheet is named after the title without the report's name.
void outputExcelKinmuList(bool LblnOutputHouhou, const KinmuListReport &report);
void outputExcelKinmuRireki(bool LblnOutputHouhou, const KinmuRireki::Source &source);
void outputExcelYuukyuList(bool LblnOutputHouhou, const YuukyuList::Source &source);
// sheet: the fiscal year caption ("2010年度"); table: the two rows of five texts as shown.
void outputExcelYuukyuShutoku(bool LblnOutputHouhou, const QString &sheet, const QString &title,
                              const QStringList &shozoku, const QList<QStringList> &table);
