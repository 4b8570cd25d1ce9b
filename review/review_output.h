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

// The holiday-work and substitute-workday lists (their screens call these from their output
// procedures MsubOutputExcelKyushutu and MsubOutputExcelFurishutu). title: start year, "年",
// start month, "月度～", end year, "年", end month, "月度　休出一覧" (or "月度　振替出勤一覧");
// shozoku: the four unit and employee combo texts; rows: the grid's rows below its heading row,
// column 0 the day, column 1 empty, then the grid's further columns (six for holiday work: clock-in,
// clock-out, worked time, the two compensatory days, the time not taken back; four for
// substitute workdays: clock-in, clock-out, worked time, the substitute holiday), all as shown.
void outputExcelKyushutu(bool LblnOutputHouhou, const QString &title, const QStringList &shozoku,
                         const QString &kyushutu, const QString &kinmuTotal, const QString &mishokaTotal,
                         const QString &taisho, const QList<QStringList> &rows);
void outputExcelFurishutu(bool LblnOutputHouhou, const QString &title, const QStringList &shozoku,
                          const QString &furishutu, const QString &taisho, const QList<QStringList> &rows);
