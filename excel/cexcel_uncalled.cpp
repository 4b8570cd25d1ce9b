/*
 * Fills the career, family, process, qualification, pelorin, attendance time and message sheets
 * through m_app, at cell addresses fixed in the code. Each method runs inside runGuarded, writes
 * its headings and tables, and ends with endReport, which takes the output flag. Most data ranges
 * are sized from the table's row count, and a table without rows leaves its data area alone; the
 * time sheet instead fills a fixed block and deletes the surplus rows. Row borders are drawn on
 * the application's current selection, so the range is selected just before. Steps wrapped in
 * ignoreErrors may fail without stopping the report.
 */
#include "excel/calc/application.h"
#include "excel/calc/palette.h"
#include "excel/cexcel.h"
#include "excel/reportcells.h"

using ReportCells::rangeText;

namespace {

// Colour values with red in the lowest byte: 255 is full red, and 16711680 = 255 * 65536 is full
// blue. They are compared with the colours passed in, while the cells are coloured by palette
// index.
constexpr qint32 kRed = 255, kBlue = 16711680;

} // namespace

// The three tables are first laid out side by side from row 11, where their lengths cannot
// collide, and then moved below one another. endReport stands outside ignoreErrors, so a failed
// output is not swallowed like a failed cell.
void CExcel::MsubMakeShainShokureki(bool LblnOutputHouhou, const QString &LstrShainBng, const QString &LstrShainName,
                                    const VariantTable &LvntShokureki, const VariantTable &LvntKoutekiSikaku,
                                    const VariantTable &LvntShumiTokugi)
{
    runGuarded(QStringLiteral("CExcel.MsubMakeShainShokureki"), [&] {
        Calc::Application &app = *m_app;
        ignoreErrors([&] { app.range(QStringLiteral("B4")).setValue(LstrShainBng); });
        ignoreErrors([&] { app.range(QStringLiteral("B5")).setValue(LstrShainName); });
        // One table with its first and last column, the cell for its count, and the column pairs
        // that get row borders. The table is held by reference, so the method's arguments must
        // outlive the array, as they do here.
        struct Block
        {
            const VariantTable &table;
            const char *first, *last, *count;
            QList<std::pair<const char *, const char *>> rules;
        };
        const Block blocks[] = {{LvntShokureki, "A", "F", "E8", {{"B", "C"}}},
                                {LvntKoutekiSikaku, "H", "N", "L8", {{"I", "J"}}},
                                {LvntShumiTokugi, "P", "U", "T8", {{"Q", "R"}, {"S", "T"}}}};
        for (const Block &b : blocks) {
            const int n = b.table.rows();
            ignoreErrors([&] {
                // A table without columns gets a plain 0 and does not go through writeCount.
                if (b.table.columns() == 0)
                    app.range(QString::fromLatin1(b.count)).setValue(0);
                else
                    writeCount(QString::fromLatin1(b.count), n);
            });
            // Without rows the area would run backwards from row 11 to row 10, into the headings.
            if (n == 0)
                continue;
            // Data starts in row 11, so n rows end in row 10 + n: 4 rows fill 11 to 14.
            const QString area = rangeText(b.first, 11, b.last, 10 + n);
            ignoreErrors([&] { app.range(area).setValue(b.table); });
            ignoreErrors([&] { frame(area, true, true); });
            for (const auto &[from, to] : b.rules)
                ignoreErrors([&] {
                    // MsubSetBorderRows takes no range and works on the selection, so the select
                    // has to come first and in the same guarded step: if it fails, no borders land
                    // on an older selection.
                    app.range(rangeText(from, 11, to, 10 + n)).select();
                    MsubSetBorderRows();
                });
        }
        // The qualifications and then the hobbies below the career, two empty rows apart.
        const int c = LvntShokureki.rowUBound(), k = LvntKoutekiSikaku.rowUBound(), h = LvntShumiTokugi.rowUBound();
        ignoreErrors([&] { app.range(rangeText("H", 8, "N", 11 + k)).moveTo(QStringLiteral("A%1").arg(14 + c)); });
        ignoreErrors([&] { app.range(rangeText("P", 8, "U", 11 + h)).moveTo(QStringLiteral("A%1").arg(20 + c + k)); });
        endReport(LblnOutputHouhou);
    });
}

// One table in columns A to H from row 11. The count is written even for an empty table, while
// values, frame and borders need at least one row.
void CExcel::MsubMakeShainKazoku(bool LblnOutputHouhou, const QString &LstrShainBng, const QString &LstrShainName,
                                 const VariantTable &LvntKazoku)
{
    runGuarded(QStringLiteral("CExcel.MsubMakeShainKazoku"), [&] {
        Calc::Application &app = *m_app;
        const int n = LvntKazoku.rows();
        ignoreErrors([&] { app.range(QStringLiteral("B4")).setValue(LstrShainBng); });
        ignoreErrors([&] { app.range(QStringLiteral("B5")).setValue(LstrShainName); });
        ignoreErrors([&] { writeCount(QStringLiteral("B8"), n); });
        if (n > 0) {
            ignoreErrors([&] { app.range(rangeText("A", 11, "H", 10 + n)).setValue(LvntKazoku); });
            ignoreErrors([&] { frame(rangeText("A", 11, "H", 10 + n), true, true); });
            ignoreErrors([&] {
                app.range(rangeText("B", 11, "C", 10 + n)).select();
                MsubSetBorderRows();
            });
        }
        endReport(LblnOutputHouhou);
    });
}

// Lists three levels side by side, each with its own count, chosen entry and highlight colour. The
// Idx arguments count from 1; 0 or less means that nothing is highlighted.
void CExcel::MsubMakeKouteiList(bool LblnOutputHouhou, const VariantTable &LvntSagyoSbt, qint32 LlngSagyoSbtIdx,
                                qint32 LlngSagyoSbtBkCl, const VariantTable &LvntSagyoNaiyou,
                                qint32 LlngSagyoNaiyouIdx, qint32 LlngSagyoNaiyouBkCl, const VariantTable &LvntKoutei,
                                qint32 LlngKouteiIdx, qint32 LlngKouteiBkCl)
{
    runGuarded(QStringLiteral("CExcel.MsubMakeKouteiList"), [&] {
        Calc::Application &app = *m_app;
        // Values go into the columns first to second, while the highlight and the frame reach on
        // to last.
        struct List
        {
            const VariantTable &table;
            qint32 idx, colour;
            const char *first, *second, *last, *count;
        };
        const List lists[] = {{LvntSagyoSbt, LlngSagyoSbtIdx, LlngSagyoSbtBkCl, "A", "B", "D", "B5"},
                              {LvntSagyoNaiyou, LlngSagyoNaiyouIdx, LlngSagyoNaiyouBkCl, "F", "G", "I", "G5"},
                              {LvntKoutei, LlngKouteiIdx, LlngKouteiBkCl, "K", "L", "N", "L5"}};
        for (const List &l : lists) {
            const int n = l.table.rows();
            ignoreErrors([&] { writeCount(QString::fromLatin1(l.count), n); });
            // An empty list keeps its count but skips the rest, and the next list is still
            // written.
            if (n == 0)
                continue;
            ignoreErrors([&] { app.range(rangeText(l.first, 8, l.second, 7 + n)).setValue(l.table); });
            // Entry 1 stands in row 8, hence the offset of 7: entry 3 is highlighted in row 10.
            if (l.idx >= 1)
                ignoreErrors([&] { highlight(rangeText(l.first, l.idx + 7, l.last, l.idx + 7), l.colour); });
            // Two frames per list, one around the first column and one around the remaining
            // columns, so that a line separates them.
            ignoreErrors([&] { frame(rangeText(l.first, 8, l.first, 7 + n), false, true); });
            ignoreErrors([&] { frame(rangeText(l.second, 8, l.last, 7 + n), false, true); });
        }
        endReport(LblnOutputHouhou);
    });
}

// Works like the process list with two lists instead of three, but without ignoreErrors: a step
// that fails here is left to runGuarded and is not skipped.
void CExcel::MsubMakeSikakuShumiList(bool LblnOutputHouhou, const QString &MstrKindMidasi,
                                     const VariantTable &LvntSikakuShumiSbt, qint32 LlngSikakuShumiSbtIdx,
                                     qint32 LlngSikakuShumiSbtBkCl, const VariantTable &LvntSikakuShumi,
                                     qint32 LlngSikakuShumiIdx, qint32 LlngSikakuShumiBkCl)
{
    runGuarded(QStringLiteral("CExcel.MsubMakeSikakuShumiList"), [&] {
        Calc::Application &app = *m_app;
        // The headings are built from the one kind name, so the same sheet serves different kinds:
        // 資格 gives 資格一覧 and 資格種別, and H3 shows 資格 alone.
        app.range(QStringLiteral("A1")).setValue(QString(MstrKindMidasi + QStringLiteral("一覧")));
        app.range(QStringLiteral("A3")).setValue(QString(MstrKindMidasi + QStringLiteral("種別")));
        app.range(QStringLiteral("H3")).setValue(MstrKindMidasi);
        struct List
        {
            const VariantTable &table;
            qint32 idx, colour;
            const char *first, *second, *last, *count;
        };
        const List lists[] = {{LvntSikakuShumiSbt, LlngSikakuShumiSbtIdx, LlngSikakuShumiSbtBkCl, "A", "B", "F", "B5"},
                              {LvntSikakuShumi, LlngSikakuShumiIdx, LlngSikakuShumiBkCl, "H", "I", "N", "I5"}};
        for (const List &l : lists) {
            const int n = l.table.rows();
            writeCount(QString::fromLatin1(l.count), n);
            if (n == 0)
                continue;
            app.range(rangeText(l.first, 8, l.second, 7 + n)).setValue(l.table);
            if (l.idx >= 1)
                highlight(rangeText(l.first, l.idx + 7, l.last, l.idx + 7), l.colour);
            frame(rangeText(l.first, 8, l.first, 7 + n), false, true);
            frame(rangeText(l.second, 8, l.last, 7 + n), false, true);
        }
        endReport(LblnOutputHouhou);
    });
}

// The own entry goes into row 10 and the others into the rows from 17 on. Values and colours are
// not guarded singly; the frame and borders are, so a sheet without them is still put out.
void CExcel::MsubMakePelorin(bool LblnOutputHouhou, const QString &LstrNow, const VariantTable &LvntShozoku,
                             const QString &LstrOwnName, const VariantTable &LvntOwnPelorin,
                             const QString &LstrOwnJiyuuKbn, const VariantTable &LvntPelorin,
                             const QStringList &LstrJiyuuKbn)
{
    runGuarded(QStringLiteral("CExcel.MsubMakePelorin"), [&] {
        Calc::Application &app = *m_app;
        const int n = LvntPelorin.rows();
        app.range(QStringLiteral("A1")).setValue(LstrNow);
        app.range(QStringLiteral("B3:B5")).setValue(LvntShozoku);
        app.range(QStringLiteral("C7")).setValue(LstrOwnName);
        app.range(QStringLiteral("C10:L10")).setValue(LvntOwnPelorin);
        if (LstrOwnJiyuuKbn == u"1")
            app.range(QStringLiteral("G10")).font().setColorIndex(3);
        writeCount(QStringLiteral("B13"), n);
        if (n > 0)
            app.range(rangeText("A", 17, "L", 16 + n)).setValue(LvntPelorin);
        // Rows gathered by fill and font, one call each.
        QStringList away, present, kbnRed;
        for (int i = 0; i < n; ++i) {
            const auto empty = [&](int c) { return LvntPelorin.at(i, c).toString().isEmpty(); };
            // Table column 0 is sheet column A. A row counts as away when C is empty, when F is
            // filled, or when D is filled and E is not. With C, D and E filled and F empty it
            // counts as present.
            const bool isAway = empty(2) || !empty(5) || (!empty(3) && empty(4));
            (isAway ? away : present) << rangeText("A", 17 + i, "F", 17 + i);
            // A list shorter than the table gives an empty text here, which leaves the font as it
            // is.
            if (LstrJiyuuKbn.value(i) == u"1")
                kbnRed << QStringLiteral("G%1").arg(17 + i);
        }
        // Each row went into exactly one of the two lists, so the fills never overlap. An empty
        // list is passed over because it would give an empty address.
        for (const auto &[cells, index] : {std::pair{away, 38}, {present, 36}})
            if (!cells.isEmpty()) {
                Calc::Range r = app.range(cells.join(u','));
                r.interior().setColorIndex(index);
                r.interior().setPattern(Calc::Xl::PatternSolid);
            }
        if (n > 0) {
            // Column G is filled on its own because the row fills above stop at F.
            Calc::Range g = app.range(rangeText("G", 17, "G", 16 + n));
            g.interior().setColorIndex(35);
            g.interior().setPattern(Calc::Xl::PatternSolid);
        }
        if (!kbnRed.isEmpty())
            app.range(kbnRed.join(u',')).font().setColorIndex(3);
        if (n > 0) {
            ignoreErrors([&] { frame(rangeText("A", 17, "L", 16 + n), true, true); });
            for (const auto &[from, to] : {std::pair{"B", "H"}, {"I", "J"}})
                ignoreErrors([&] {
                    app.range(rangeText(from, 17, to, 16 + n)).select();
                    MsubSetBorderRows();
                });
        }
        endReport(LblnOutputHouhou);
    });
}

// The block always takes 31 rows, 10 to 40, and the rows after the last day are deleted at the
// end. Red and blue cells are collected first, so each colour needs a single call.
void CExcel::MsubMakeShuttaiJikoku(bool LblnOutputHouhou, const QString &LstrNenegetudo,
                                   const VariantTable &LvntShozoku, const VariantTable &LvntKinmu,
                                   const QList<qint32> &LlngYoubi, const QList<qint32> &LlngJiyuu1,
                                   const QList<qint32> &LlngJiyuu2, const QList<qint32> &LlngJiyuu3,
                                   const QList<qint32> &LlngJiyuu4, const QList<qint32> &LlngJiyuu5)
{
    runGuarded(QStringLiteral("CExcel.MsubMakeShuttaiJikoku"), [&] {
        Calc::Application &app = *m_app;
        app.range(QStringLiteral("A1")).setValue(QString(LstrNenegetudo + QStringLiteral("　出退勤時刻一覧")));
        app.range(QStringLiteral("C3:C6")).setValue(LvntShozoku);
        app.range(QStringLiteral("A10:K40")).setValue(LvntKinmu);
        const QList<qint32> *jiyuu[] = {&LlngJiyuu1, &LlngJiyuu2, &LlngJiyuu3, &LlngJiyuu4, &LlngJiyuu5};
        QStringList red, blue;
        int day = 0;
        // Ends at the first blank in column 0 or after index 30. The limit is tested first, so the
        // table is not read beyond row 30.
        for (; day <= 30 && !LvntKinmu.at(day, 0).toString().isEmpty(); ++day) {
            const int row = 10 + day;
            // A colour list that is too short gives 0, which matches neither colour. Other colours
            // are passed over as well.
            if (LlngYoubi.value(day) == kRed)
                red << QStringLiteral("A%1:B%1").arg(row);
            else if (LlngYoubi.value(day) == kBlue)
                blue << QStringLiteral("A%1:B%1").arg(row);
            // The five lists belong to five neighbouring columns, and here just red is marked.
            for (int j = 0; j < 5; ++j)
                if (jiyuu[j]->value(day) == kRed)
                    red << Calc::columnName(2 + j) + QString::number(row);
        }
        for (const auto &[cells, index] : {std::pair{red, 3}, {blue, 5}})
            if (!cells.isEmpty())
                app.range(cells.join(u',')).font().setColorIndex(index);
        // day is the number of days found. With 28 days the rows 38 to 40 go; with 31 day is 31
        // and there is nothing to delete.
        if (day <= 30)
            app.rows(QStringLiteral("%1:40").arg(10 + day)).deleteCells(Calc::Xl::ShiftUp);
        endReport(LblnOutputHouhou);
    });
}

void CExcel::MsubMakeMsgList(bool LblnOutputHouhou, const QString &LstrDate, const QString &LstrSoujusinKbn,
                             const QString &LstrHyoji, const VariantTable &LvntMsg)
{
    runGuarded(QStringLiteral("CExcel.MsubMakeMsgList"), [&] {
        Calc::Application &app = *m_app;
        const int n = LvntMsg.rows();
        app.range(QStringLiteral("B3")).setValue(LstrDate);
        app.range(QStringLiteral("B4")).setValue(LstrSoujusinKbn);
        writeCount(QStringLiteral("B5"), n);
        app.range(QStringLiteral("B6")).setValue(LstrHyoji);
        if (n > 0) {
            // Data starts in row 10, so 5 messages fill A10:D14. A failure here is not ignored,
            // while the frame below may fail.
            app.range(rangeText("A", 10, "D", 9 + n)).setValue(LvntMsg);
            ignoreErrors([&] { frame(rangeText("A", 10, "D", 9 + n), true, true); });
        }
        endReport(LblnOutputHouhou);
    });
}
