/*
 * Fills template sheets with master data: unit lists, employees, company details and reasons. The
 * list methods write heading values to fixed cells and then a table whose last row follows from
 * its row count; highlights and borders are extras that may fail without ending the report. Each
 * report method runs inside runGuarded and finishes with endReport. The drawing helpers at the top
 * work through the application's current selection and leave it on their range, so the order of
 * calls matters to whoever uses the selection next.
 */
#include "core/settings.h"
#include "excel/calc/application.h"
#include "excel/calc/palette.h"
#include "excel/cellmaps_reports.h"
#include "excel/cexcel.h"
#include <QDir>
#include <QFileInfo>
#include "excel/reportcells.h"

using ReportCells::rangeText;

namespace {

constexpr qint32 kFocusedSelection = 65535; // yellow: the list that has the focus

// Only a photo inside the program folder's photo folder reaches a sheet: a stored name such as
// "../x.png" leads elsewhere.
bool isPhotoInFolder(const QString &path)
{
    const QFileInfo file(path);
    // A folder or a missing file ends here, so the comparison below deals only with a file that
    // exists.
    if (!file.isFile())
        return false;
    // canonicalPath resolves links and ".." parts, so both sides are compared as real locations.
    // It is empty when the photo folder does not exist; without the isEmpty test the prefix would
    // then be a bare "/", which every absolute path on a Unix-like system begins with.
    const QString folder = QDir(QDir(Settings::programFolder()).filePath(CellMap::kPhotoFolder)).canonicalPath();
    const QString canonical = file.canonicalFilePath();
    // The added slash closes the folder's name: with the folder "/app/photo", a file in
    // "/app/photo2" does not match.
    return !folder.isEmpty() && canonical.startsWith(folder + u'/');
}

} // namespace

// Boxes the range with thin lines and adds the inside lines asked for; with both flags false only
// the box is drawn. The range stays selected afterwards, and MsubMakeKaishaKihon relies on that to
// clear a line through selection().
void CExcel::frame(const QString &address, bool insideVertical, bool insideHorizontal)
{
    m_app->range(address).select();
    MsubSetBorderBox(Calc::Xl::Thin);
    using namespace Calc::Xl;
    if (insideVertical && insideHorizontal)
        setLines({InsideVertical, InsideHorizontal});
    else if (insideVertical || insideHorizontal)
        setLines({insideVertical ? InsideVertical : InsideHorizontal});
}

// Fills the range with a solid colour that tells the focused list from the others: 65535 gives
// index 6, any other screen colour gives 36. The screen colour itself never reaches the sheet.
void CExcel::highlight(const QString &address, qint32 selectionColour)
{
    m_app->range(address).select();
    Calc::Range sel = m_app->selection();
    sel.interior().setColorIndex(selectionColour == kFocusedSelection ? 6 : 36);
    sel.interior().setPattern(Calc::Xl::PatternSolid);
}

// Clears the column's right edge and diagonals and rules its rows, so that it reads as one with
// the column to its right. It has to run after frame on the same rows, because frame's inside
// vertical lines would draw the right edge again.
void CExcel::joinedColumn(const QString &address)
{
    using namespace Calc::Xl;
    m_app->range(address).select();
    m_app->selection().setBorders({DiagonalDown, DiagonalUp, EdgeRight}, LineStyleNone, Thin, Calc::kColorIndexAutomatic);
    setLines({EdgeLeft, EdgeTop, EdgeBottom, InsideHorizontal});
}

void CExcel::MsubMakeShozokuList(bool LblnOutputHouhou, const QString &LstrTitle, const QString &LstrHyoji,
                                 const QString &LstrSortUpDown, const VariantTable &LvntJigyosho,
                                 qint32 LlngJigyoshoIdx, qint32 LlngJigyoshoBkCl, const VariantTable &LvntBumon,
                                 qint32 LlngBumonIdx, qint32 LlngBumonBkCl, const VariantTable &LvntBuka,
                                 qint32 LlngBukaIdx, qint32 LlngBukaBkCl)
{
    runGuarded(QStringLiteral("CExcel.MsubMakeShozokuList"), [&] {
        Calc::Application &app = *m_app;
        // The values are the report: a failed write ends it with the error box; only the
        // highlight and the frames may fail unnoticed.
        app.range(QStringLiteral("A1")).setValue(LstrTitle);
        app.range(QStringLiteral("B3")).setValue(LstrHyoji);
        app.range(QStringLiteral("D3")).setValue(LstrSortUpDown);
        // One entry per list, so that the three lists go through the same steps and differ only in
        // their columns and count cell. The table is held by reference, which is enough because
        // the entries live no longer than the parameters.
        struct List
        {
            const VariantTable &table;
            qint32 idx, colour;
            QString first, last, count;
        };
        const List lists[] = {{LvntJigyosho, LlngJigyoshoIdx, LlngJigyoshoBkCl, "A", "C", "B8"},
                              {LvntBumon, LlngBumonIdx, LlngBumonBkCl, "E", "G", "F8"},
                              {LvntBuka, LlngBukaIdx, LlngBukaBkCl, "I", "K", "J8"}};
        for (const List &l : lists) {
            // The lists share row 11 as their first row but each has its own length: n = 3 fills
            // rows 11 to 13.
            const int n = l.table.rows();
            writeCount(l.count, n);
            if (n == 0)
                continue; // an empty list leaves its columns as the template has them
            app.range(rangeText(l.first, 11, l.last, 10 + n)).setValue(keptTextColumns(l.table, {0, 1, 2}));
            // The index counts from 1, so 1 marks row 11 and 3 marks row 13; zero or less means
            // that no row is highlighted.
            if (l.idx >= 1)
                ignoreErrors([&] { highlight(rangeText(l.first, l.idx + 10, l.last, l.idx + 10), l.colour); });
            // Framing comes after the highlight and touches only borders, so the fill stays.
            ignoreErrors([&] { frame(rangeText(l.first, 11, l.last, 10 + n), true, true); });
        }
        endReport(LblnOutputHouhou);
    });
}

void CExcel::MsubMakeShainList(bool LblnOutputHouhou, const QString &LstrTitle, const VariantTable &LvntShozoku,
                               const QString &LstrTaisho, const QString &LstrSex, const VariantTable &LvntHyoji,
                               const VariantTable &LvntShain)
{
    runGuarded(QStringLiteral("CExcel.MsubMakeShainList"), [&] {
        Calc::Application &app = *m_app;
        const int n = LvntShain.rows();
        app.range(QStringLiteral("A1")).setValue(LstrTitle);
        app.range(QStringLiteral("B3:B5")).setValue(LvntShozoku);
        app.range(QStringLiteral("G3")).setValue(LstrTaisho);
        app.range(QStringLiteral("G4")).setValue(LstrSex);
        writeCount(QStringLiteral("G5"), n);
        app.range(QStringLiteral("G6:H7")).setValue(LvntHyoji);
        // With n = 0 the address would read A11:K10 and take in the row above the list, so an
        // empty list skips both the lines and the values.
        if (n > 0) {
            // The lines first, while the rows are empty: over a thousand filled rows the frame
            // alone costs the program half a second, over empty ones next to nothing.
            ignoreErrors([&] { frame(rangeText("A", 11, "K", 10 + n), true, true); });
            // B and C get their own border style only after the frame has ruled A to K; in the
            // other order the frame would draw its lines over them again.
            ignoreErrors([&] {
                app.range(rangeText("B", 11, "C", 10 + n)).select();
                MsubSetBorderRows();
            });
            // Units, number, names and sex are texts; the two dates are typed.
            app.range(rangeText("A", 11, "K", 10 + n)).setValue(keptTextColumns(LvntShain, {0, 1, 2, 3, 4, 5, 6, 7, 10}));
        }
        endReport(LblnOutputHouhou);
    });
}

// Both tables go into ranges of fixed size, 23 rows each, so nothing here depends on a row count.
// The photo comes after the values, and a picture that fails to load leaves a complete sheet
// behind.
void CExcel::MsubMakeShainKihon(bool LblnOutputHouhou, const VariantTable &LvntShain1, const VariantTable &LvntShain2,
                                const QString &LstrFilePath)
{
    runGuarded(QStringLiteral("CExcel.MsubMakeShainKihon"), [&] {
        Calc::Application &app = *m_app;
        app.range(QStringLiteral("B5:F27")).setValue(LvntShain1);
        app.range(QStringLiteral("K5:N27")).setValue(LvntShain2);
        // No photo, a missing or broken one, or one outside the photo folder: the sheet without it.
        if (isPhotoInFolder(LstrFilePath))
            ignoreErrors([&] {
                app.range(QStringLiteral("B11")).select();
                // Row 11 and column 2 name the cell B11, the one selected just before; a change of
                // place has to be made in both.
                app.activeSheet().insertPicture(LstrFilePath, 11, 2);
            });
        endReport(LblnOutputHouhou);
    });
}

void CExcel::MsubMakeShainRenraku(bool LblnOutputHouhou, const VariantTable &LvntRenraku)
{
    runGuarded(QStringLiteral("CExcel.MsubMakeShainRenraku"), [&] {
        // The range is fixed at 22 rows by 10 columns, whatever the size of the table handed in.
        m_app->range(QStringLiteral("B5:K26")).setValue(LvntRenraku);
        endReport(LblnOutputHouhou);
    });
}

void CExcel::MsubMakeKaishaKihon(bool LblnOutputHouhou, const QString &LstrKaishaCd, const QString &LstrKaishaName,
                                 const QString &LstrKaishaKana, const QString &LstrDaihyo,
                                 const QString &LstrJigyoshoNum, const QString &LstrShainNum,
                                 const QString &LstrHyoji, const QString &LstrSortUpDown,
                                 const VariantTable &LvntHonshaSiten)
{
    runGuarded(QStringLiteral("CExcel.MsubMakeKaishaKihon"), [&] {
        Calc::Application &app = *m_app;
        const int n = LvntHonshaSiten.rows();
        const std::pair<const char *, QString> cells[] = {
            {"B3", LstrKaishaCd}, {"B5", LstrKaishaName},   {"B7", LstrKaishaKana}, {"I3", LstrDaihyo},
            {"I5", LstrJigyoshoNum}, {"I7", LstrShainNum}, {"C12", LstrHyoji},    {"E12", LstrSortUpDown}};
        for (const auto &[cell, text] : cells)
            app.range(QString::fromLatin1(cell)).setValue(text);
        app.range(QStringLiteral("C13")).setValue(n);
        // An empty table still ends through endReport, so the sheet is output with its heading
        // values and a count of 0. Going on would build the address B16:J15, which reaches above
        // the list.
        if (n == 0)
            return endReport(LblnOutputHouhou);
        app.range(rangeText("B", 16, "J", 15 + n)).setValue(LvntHonshaSiten);
        // Rules the whole width first and removes the inside vertical lines; the boxes drawn below
        // then set the column edges. With n = 2 this covers rows 16 and 17.
        ignoreErrors([&] {
            app.range(rangeText("B", 16, "J", 15 + n)).select();
            MsubSetBorderRows();
            m_app->selection().borders(Calc::Xl::InsideVertical).setLineStyle(Calc::Xl::LineStyleNone);
        });
        // Each pair of columns becomes one box without a line between its two cells. D to F get no
        // box of their own: they lie between the right edge of C and the left edge of G.
        for (const auto &[from, to] : {std::pair{"B", "C"}, {"G", "H"}, {"I", "J"}})
            ignoreErrors([&] {
                frame(rangeText(from, 16, to, 15 + n), false, true);
                // Acts on the range that frame has just selected, so no other selection may come
                // between the two calls.
                m_app->selection().borders(Calc::Xl::InsideVertical).setLineStyle(Calc::Xl::LineStyleNone);
            });
        endReport(LblnOutputHouhou);
    });
}

void CExcel::MsubMakeKaishaKankyou(bool LblnOutputHouhou, const QString &LstrNendoMatu, const QString &LstrSimeDay,
                                   const QString &LstrYuukyuFuyo, const QString &LstrHankyuFuyo,
                                   const QString &Lstr1Mth, const QString &LstrSagyo, const QString &LstrKngKeta,
                                   const QString &LstrKngCalc, const QString &LstrTime,
                                   const VariantTable &LvntKinmuTaikei)
{
    runGuarded(QStringLiteral("CExcel.MsubMakeKaishaKankyou"), [&] {
        Calc::Application &app = *m_app;
        const int n = LvntKinmuTaikei.rows();
        const std::pair<const char *, QString> cells[] = {
            {"B3", LstrNendoMatu}, {"B5", LstrSimeDay}, {"B7", LstrYuukyuFuyo}, {"B9", LstrHankyuFuyo},
            {"B11", Lstr1Mth},     {"B13", LstrSagyo},  {"B15", LstrKngKeta},   {"D15", LstrKngCalc},
            {"B17", LstrTime}};
        for (const auto &[cell, text] : cells)
            app.range(QString::fromLatin1(cell)).setValue(text);
        app.range(QStringLiteral("J3")).setValue(n);
        // The list starts in row 6, so n = 4 fills G6:J9. The write is not covered by
        // ignoreErrors, unlike the frame: a sheet may lack its lines but not its values.
        if (n > 0) {
            app.range(rangeText("G", 6, "J", 5 + n)).setValue(LvntKinmuTaikei);
            ignoreErrors([&] { frame(rangeText("G", 6, "J", 5 + n), true, true); });
        }
        endReport(LblnOutputHouhou);
    });
}

// Fills two independent lists side by side, both from row 10. Here even the values are written
// under ignoreErrors, each step on its own, so one failed write does not keep the other list or
// the borders from being drawn. Only endReport stands outside and can still report an error.
void CExcel::MsubMakeJiyuuList(bool LblnOutputHouhou, const QString &LstrJiyuuKbn, const VariantTable &LvntJiyuu,
                               qint32 LlngJiyuuIdx, qint32 LlngJiyuuBkCl, const VariantTable &LvntJiyuuShosai,
                               qint32 LlngJiyuuShosaiIdx, qint32 LlngJiyuuShosaiBkCl)
{
    runGuarded(QStringLiteral("CExcel.MsubMakeJiyuuList"), [&] {
        Calc::Application &app = *m_app;
        const int n = LvntJiyuu.rows(), m = LvntJiyuuShosai.rows();
        ignoreErrors([&] { app.range(QStringLiteral("G3")).setValue(LstrJiyuuKbn); });
        ignoreErrors([&] { app.range(QStringLiteral("B7")).setValue(n); });
        if (n > 0) {
            ignoreErrors([&] { app.range(rangeText("A", 10, "F", 9 + n)).setValue(LvntJiyuu); });
            // The index counts from 1 and the list starts in row 10, hence the 9: index 1 marks
            // row 10. Zero or less marks nothing.
            if (LlngJiyuuIdx >= 1)
                ignoreErrors([&] { highlight(rangeText("A", LlngJiyuuIdx + 9, "F", LlngJiyuuIdx + 9), LlngJiyuuBkCl); });
            // Columns boxed as a pair, such as B and C, get row lines but no vertical line between
            // them.
            for (const auto &[from, to] : {std::pair{"A", "A"}, {"B", "C"}, {"D", "E"}, {"F", "F"}})
                ignoreErrors([&] { frame(rangeText(from, 10, to, 9 + n), false, true); });
        }
        ignoreErrors([&] { app.range(QStringLiteral("I7")).setValue(m); });
        if (m > 0) {
            ignoreErrors([&] { app.range(rangeText("H", 10, "N", 9 + m)).setValue(LvntJiyuuShosai); });
            if (LlngJiyuuShosaiIdx >= 1)
                ignoreErrors([&] {
                    highlight(rangeText("H", LlngJiyuuShosaiIdx + 9, "N", LlngJiyuuShosaiIdx + 9), LlngJiyuuShosaiBkCl);
                });
            for (const auto &[from, to] : {std::pair{"H", "H"}, {"I", "J"}, {"K", "L"}, {"M", "M"}, {"N", "N"}})
                ignoreErrors([&] { frame(rangeText(from, 10, to, 9 + m), false, true); });
        }
        endReport(LblnOutputHouhou);
    });
}
