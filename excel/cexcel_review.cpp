// The timesheet list, the paid-leave list and balance, the holiday-work and substitute-workday
// lists and the timesheet history; and the border and fill steps the report methods share.
#include "excel/calc/application.h"
#include "excel/calc/palette.h"
#include "excel/cellmaps_records.h"
#include "excel/cexcel.h"
#include "excel/reportlogic.h"
#include <QLocale>

// Takes row and column numbers counted from 1 and leaves the range selected. Callers use this: a
// setLines call right after it adds the inside lines to the same range.
void CExcel::boxRange(int row1, int column1, int row2, int column2, int lineWeight)
{
    m_app->range(row1, column1, row2, column2).select();
    MsubSetBorderBox(lineWeight);
}

// Draws on whatever is selected at the moment, so the caller must select its range first. Only the
// borders named in the list change; the others keep their present style.
void CExcel::setLines(std::initializer_list<int> borders)
{
    m_app->selection().setBorders(borders, Calc::Xl::Continuous, Calc::Xl::Thin, Calc::kColorIndexAutomatic);
}

// Leaves horizontal lines only: side edges, column lines and diagonals are cleared, then top,
// bottom and row lines are drawn. It takes no range, so the caller selects one beforehand.
void CExcel::ruleRowsOnly()
{
    using namespace Calc::Xl;
    m_app->selection().setBorders({DiagonalDown, DiagonalUp, EdgeLeft, EdgeRight, InsideVertical}, LineStyleNone, Thin,
                                  Calc::kColorIndexAutomatic);
    setLines({EdgeTop, EdgeBottom, InsideHorizontal});
}

// Fills with a solid palette colour and leaves the range selected; MsubMakeKinmuRireki depends on
// this when it sets the font colour through selection() straight afterwards.
void CExcel::fillRange(int row1, int column1, int row2, int column2, int colorIndex)
{
    m_app->range(row1, column1, row2, column2).select();
    Calc::Range sel = m_app->selection();
    sel.interior().setColorIndex(colorIndex);
    sel.interior().setPattern(Calc::Xl::PatternSolid);
}

void CExcel::MsubMakeKinmuList(bool LblnOutputHouhou, const QString &LstrTitle, const VariantTable &LvntShozoku,
                               const QString &LstrSort, const QString &LstrSortUpDown, const VariantTable &LvntKinmu,
                               const VariantTable &LvntTotal)
{
    using namespace CellMap::KinmuList;
    using namespace Calc::Xl;
    runGuarded(QStringLiteral("CExcel.MsubMakeKinmuList"), [&] {
        Calc::Application &app = *m_app;
        const int n = LvntKinmu.rows();
        // The total row follows directly on the list: three rows fill kFirstRow to kFirstRow + 2
        // and put the total in kFirstRow + 3. For an empty list it is kFirstRow itself.
        const int totalRow = kFirstRow + n;
        app.range(kTitle).setValue(QVariant(LstrTitle));
        app.range(kShozoku).setValue(LvntShozoku);
        writeCount(kCount, n);
        app.range(kSort).setValue(QVariant(LstrSort));
        app.range(kSortUpDown).setValue(QVariant(LstrSortUpDown));
        // The hours take their format before they are written: a text is a figure only in a
        // cell formatted for one.
        app.range(kFirstRow, kFirstTimeColumn, totalRow, kLastTimeColumn)
            .setNumberFormatLocal(ReportLogic::sessionTimeFormat());
        // An empty list writes no block: a block of no rows would empty the heading row above.
        if (n > 0)
            app.range(kFirstRow, 1, totalRow - 1, kColumns).setValue(LvntKinmu);
        // The total is written even when the list is empty. Its block begins at kTotalColumn,
        // where the label stands, and runs to the last column.
        app.range(totalRow, kTotalColumn, totalRow, kColumns).setValue(LvntTotal);
        app.cell(totalRow, kTotalColumn).select();
        Calc::Range label = app.selection();
        label.setHorizontalAlignment(Center);
        label.setVerticalAlignment(Bottom);
        label.setWrapText(false);
        label.setOrientation(0);
        label.setAddIndent(false);
        label.setShrinkToFit(false);
        label.setMergeCells(false);
        label.font().setBold(true);
        label.interior().setColorIndex(34);
        label.interior().setPattern(PatternSolid);
        label.font().setColorIndex(11);
        // Starts one column to the right of the label, so the label keeps the fill it has just
        // been given.
        fillRange(totalRow, kTotalColumn + 1, totalRow, kColumns, 36);

        // Without rows the box would run from kFirstRow up to the row above it and draw lines
        // around the heading.
        if (n > 0)
            ignoreErrors([&] {
                boxRange(kFirstRow, 1, totalRow - 1, kColumns, Thin);
                setLines({InsideVertical, InsideHorizontal});
            });
        // The total row is boxed apart from the list, so it has its lines even when the list is
        // empty or when drawing the list's borders has failed.
        ignoreErrors([&] {
            boxRange(totalRow, kTotalColumn, totalRow, kColumns, Thin);
            setLines({InsideVertical, InsideHorizontal});
        });
        // A print that fails is still reported: it must not pass for done.
        endReport(LblnOutputHouhou);
    });
}

void CExcel::MsubMakeYuukyuList(bool LblnOutputHouhou, const QString &LstrTitle, const VariantTable &LvntShozoku,
                                const QString &LstrYuukyu, const QString &LstrYuuGozen, const QString &LstrYuuGogo,
                                int LintChkYuukyu, int LintChkYuuGozen, int LintChkYuuGogo,
                                const VariantTable &LvntYuukyu)
{
    using namespace CellMap::YuukyuList;
    runGuarded(QStringLiteral("CExcel.MsubMakeYuukyuList"), [&] {
        Calc::Application &app = *m_app;
        // This is the last row index, not a count: one row gives 0 and an empty table gives -1,
        // which is why the test below is n < 0 and the last sheet row is kFirstRow + n.
        const int n = LvntYuukyu.rowUBound();
        app.range(kTitle).setValue(QVariant(LstrTitle));
        app.range(kShozoku).setValue(LvntShozoku);
        const QString counts[3] = {LstrYuukyu, LstrYuuGozen, LstrYuuGogo};
        const int ticks[3] = {LintChkYuukyu, LintChkYuuGozen, LintChkYuuGogo};
        // Counts and ticks are matched to their cells by position alone, so kCounts and kMarks
        // must keep the order full, morning, afternoon in which the two arrays above are filled.
        for (int k = 0; k < 3; ++k)
            app.range(kCounts[k]).setValue(QVariant(counts[k]));
        for (int k = 0; k < 3; ++k)
            if (ticks[k] == 1) // 0 unticked and 2 greyed leave the template's cell
                app.range(kMarks[k]).setValue(QVariant(kMark));
        if (n < 0) { // no days: the template's table stays as it is
            endReport(LblnOutputHouhou);
            return;
        }
        app.range(kFirstRow, 1, kFirstRow + n, kColumns).setValue(LvntYuukyu);
        // Each group is a first and a last column. The box gives its outer edges and only row
        // lines are added, so columns within one group have no line between them; a group that
        // fails does not stop the next.
        for (const auto &group : kGroups)
            ignoreErrors([&] {
                boxRange(kFirstRow, group[0], kFirstRow + n, group[1], Calc::Xl::Thin);
                setLines({Calc::Xl::InsideHorizontal});
            });
        endReport(LblnOutputHouhou);
    });
}

// Writes three fixed ranges and draws no lines: the borders on the sheet are those of the
// template.
void CExcel::MsubMakeYuukyuShutoku(bool LblnOutputHouhou, const QString &LstrTitle, const VariantTable &LvntShozoku,
                                   const VariantTable &LvntYuukyu)
{
    using namespace CellMap::YuukyuShutoku;
    runGuarded(QStringLiteral("CExcel.MsubMakeYuukyuShutoku"), [&] {
        Calc::Application &app = *m_app;
        app.range(kTitle).setValue(QVariant(LstrTitle));
        app.range(kShozoku).setValue(LvntShozoku);
        app.range(kBalance).setValue(LvntYuukyu);
        endReport(LblnOutputHouhou);
    });
}

// Common part of the two day lists, MsubMakeKyushutuList and MsubMakeFurishutuList. Title, unit
// block and first row come from CellMap::Kyushutu for both, so both templates must share that
// layout, and changing those constants moves both lists. It neither guards itself nor ends the
// report: the callers run it inside runGuarded and call endReport afterwards, also when it returns
// early for an empty list.
void CExcel::writeDayList(const QString &LstrTitle, const VariantTable &LvntShozoku,
                          const QList<std::pair<QString, QString>> &cells, const VariantTable &list, int lastColumn)
{
    using namespace Calc::Xl;
    using CellMap::Kyushutu::kFirstRow;
    Calc::Application &app = *m_app;
    const int n = list.rowUBound();
    app.range(CellMap::Kyushutu::kTitle).setValue(QVariant(LstrTitle));
    app.range(CellMap::Kyushutu::kShozoku).setValue(LvntShozoku);
    // Each pair is a cell address and its text, so a caller can add a heading value without a
    // change here.
    for (const auto &[address, text] : cells)
        app.range(address).setValue(QVariant(text));
    if (n < 0) // no days: the template's table stays as it is
        return;
    app.range(kFirstRow, 1, kFirstRow + n, lastColumn).setValue(list);
    ignoreErrors([&] {
        boxRange(kFirstRow, 1, kFirstRow + n, lastColumn, Thin);
        setLines({InsideVertical, InsideHorizontal});
    });
    // The day over A and B: no line between them.
    ignoreErrors([&] {
        // Has to follow the grid above, whose inside vertical lines would bring the line between A
        // and B back.
        app.range(kFirstRow, 1, kFirstRow + n, 1).select();
        Calc::Range sel = app.selection();
        sel.borders(DiagonalDown).setLineStyle(LineStyleNone);
        sel.borders(DiagonalUp).setLineStyle(LineStyleNone);
        // setLines works on the application's selection, which is the same range as sel here;
        // selecting anything else in between would move these lines away.
        setLines({EdgeLeft, EdgeTop, EdgeBottom});
        sel.borders(EdgeRight).setLineStyle(LineStyleNone);
        setLines({InsideHorizontal});
        // The program keeps the line between two cells on both of them: B's side goes too.
        app.range(kFirstRow, 2, kFirstRow + n, 2).borders(EdgeLeft).setLineStyle(LineStyleNone);
    });
}

void CExcel::MsubMakeKyushutuList(bool LblnOutputHouhou, const QString &LstrTitle, const VariantTable &LvntShozoku,
                                  const QString &LstrKyushutu, const QString &LstrKinmuTotal,
                                  const QString &LstrMishokaTotal, const QString &LstrTaisho,
                                  const VariantTable &LvntKyushutu)
{
    using namespace CellMap::Kyushutu;
    runGuarded(QStringLiteral("CExcel.MsubMakeKyushutuList"), [&] {
        // The pairs carry what only this list has in its heading; kLastColumn sets how far its
        // table and grid reach to the right.
        writeDayList(LstrTitle, LvntShozoku,
                     {{kKyushutu, LstrKyushutu}, {kKinmuTotal, LstrKinmuTotal}, {kMishokaTotal, LstrMishokaTotal},
                      {kTaisho, LstrTaisho}},
                     LvntKyushutu, kLastColumn);
        endReport(LblnOutputHouhou);
    });
}

void CExcel::MsubMakeFurishutuList(bool LblnOutputHouhou, const QString &LstrTitle, const VariantTable &LvntShozoku,
                                   const QString &LstrFurishutu, const QString &LstrTaisho,
                                   const VariantTable &LvntFurishutu)
{
    using namespace CellMap::Furishutu;
    runGuarded(QStringLiteral("CExcel.MsubMakeFurishutuList"), [&] {
        writeDayList(LstrTitle, LvntShozoku, {{kFurishutu, LstrFurishutu}, {kTaisho, LstrTaisho}}, LvntFurishutu,
                     kLastColumn);
        endReport(LblnOutputHouhou);
    });
}

void CExcel::MsubMakeKinmuRireki(bool LblnOutputHouhou, const QString &LstrTitle, const VariantTable &LvntShozoku,
                                 const VariantTable &LvntKinmu, const VariantTable &LvntTotal)
{
    using namespace CellMap::KinmuRireki;
    using namespace Calc::Xl;
    runGuarded(QStringLiteral("CExcel.MsubMakeKinmuRireki"), [&] {
        Calc::Application &app = *m_app;
        const int u = LvntKinmu.columnUBound();
        // The table's columns start at e and end at 5 + u, with the total in the next one: twelve
        // columns give u = 11, last column 16 and total column 17. The u + 1 columns fit only
        // while kFirstMonthColumn is 5, so changing that constant means changing these offsets as
        // well.
        const int e = kFirstMonthColumn, total = 6 + u;
        app.range(kTitle).setValue(QVariant(LstrTitle));
        app.range(kShozoku).setValue(LvntShozoku);
        // The time rows get their format before the values arrive, and the range includes the
        // total column.
        app.range(kFirstTimeRow, e, kLastTimeRow, total).setNumberFormatLocal(ReportLogic::sessionTimeFormat());
        app.range(kHeadRow, e, kLastRow, 5 + u).setValue(LvntKinmu);
        app.range(kHeadRow, total, kLastRow, total).setValue(LvntTotal);
        fillRange(kHeadRow, e, kHeadRow, 5 + u, 35);
        // Colours the text of the heading cells just filled, which fillRange has left selected.
        app.selection().font().setColorIndex(11);
        fillRange(kHeadRow, total, kHeadRow, total, 36);
        app.selection().font().setColorIndex(11);
        // Begins at the first time row, so the heading cell of the total column keeps its own
        // colour.
        fillRange(kFirstTimeRow, total, kLastRow, total, 34);

        // The thin grid comes first and the medium boxes go over it, so shared edges end up
        // medium. Drawn last, the grid's outer box would thin them again. Each step has its own
        // ignoreErrors, so one that fails costs only its own lines.
        ignoreErrors([&] {
            boxRange(kHeadRow, e, kLastRow, total, Thin);
            setLines({InsideVertical, InsideHorizontal});
        });
        ignoreErrors([&] { boxRange(kHeadRow, 1, kHeadRow, total, Medium); });
        ignoreErrors([&] { boxRange(kFirstCountRow, 1, kLastRow, total, Medium); });
        ignoreErrors([&] { boxRange(kHeadRow, 1, kLastRow, total, Medium); });
        ignoreErrors([&] {
            // kCaptions is an address, while boxRange takes row and column numbers, so the two
            // steps of boxRange are done here by hand.
            m_app->range(kCaptions).select();
            MsubSetBorderBox(Medium);
        });
        ignoreErrors([&] { boxRange(kHeadRow, total, kLastRow, total, Medium); });
        // A print that fails is still reported: it must not pass for done.
        endReport(LblnOutputHouhou);
    });
}
