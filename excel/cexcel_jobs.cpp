#include "core/session.h"
#include "excel/calc/application.h"
#include "excel/calc/palette.h"
#include "excel/cexcel.h"
#include "excel/reportcells.h"
#include "excel/reportlogic.h"

using ReportCells::rangeText;

namespace {

QString timeFormat() { return GstrTimeFormat.isEmpty() ? QStringLiteral("G/標準") : GstrTimeFormat; }

// A figure of the half-year table as the editor shows it ("-1,200", "-12.5"); a text that is no
// number (an empty cell) counts as not negative rather than losing the report.
bool isNegative(const QVariant &v)
{
    bool ok = false;
    const double d = QString(v.toString()).remove(u',').trimmed().toDouble(&ok);
    return ok && d < 0;
}

} // namespace

void CExcel::MsubMakeSagyohyoList(bool LblnOutputHouhou, const QString &LstrTitle, const VariantTable &LvntShozoku,
                                  const VariantTable &LvntHyoji, const VariantTable &LvntSagyo,
                                  const VariantTable &LvntTotal)
{
    using namespace Calc::Xl;
    runGuarded(QStringLiteral("CExcel.MsubMakeSagyohyoList"), [&] {
        Calc::Application &app = *m_app;
        const int n = LvntSagyo.rowUBound();
        app.range(QStringLiteral("A1")).setValue(LstrTitle);
        app.range(QStringLiteral("B3:B5")).setValue(LvntShozoku);
        writeCount(QStringLiteral("F3"), n + 1);
        app.range(QStringLiteral("F4:H5")).setValue(LvntHyoji);
        // The list's formats, borders and column move go onto the template's empty rows, and its
        // values are written last, into the cells as they stand afterwards: each of these steps
        // over ten thousand filled rows costs the program hundreds of milliseconds or, for the
        // move, seconds; over empty rows next to nothing. The cells end as if filled first.
        app.range(9, 9, 10 + n, 9).setNumberFormatLocal(timeFormat());
        Calc::Range caption = app.cell(10 + n, 8);
        caption.setHorizontalAlignment(Center);
        caption.setVerticalAlignment(Bottom);
        caption.setWrapText(false);
        caption.setOrientation(0);
        caption.setAddIndent(false);
        caption.setShrinkToFit(false);
        caption.setMergeCells(false);
        caption.font().setBold(true);
        caption.interior().setColorIndex(34);
        caption.interior().setPattern(PatternSolid);
        caption.font().setColorIndex(11);
        Calc::Range totals = app.range(10 + n, 9, 10 + n, 10);
        totals.interior().setColorIndex(36);
        totals.interior().setPattern(PatternSolid);

        // The list is ruled row by row, without column lines: an employee's or a job's text
        // runs on over its two empty neighbours, and the boxes below give the columns' lines.
        ignoreErrors([&] {
            app.range(9, 1, 9 + n, 10).select();
            ruleRowsOnly();
        });
        ignoreErrors([&] { frame(rangeText("A", 9, "A", 9 + n), false, true); });
        ignoreErrors([&] { frame(rangeText("E", 9, "G", 9 + n), false, true); });
        ignoreErrors([&] { frame(rangeText("H", 9, "J", 10 + n), true, true); });
        const QString first = LvntHyoji.at(0, 0).toString();
        bool jobFirst = false; // a failed move leaves the columns in their written order
        if (first == u"作業番号" || first == u"作業名称ｶﾅ")
            ignoreErrors([&] {
                app.range(rangeText("E", 8, "H", 9 + n)).insertAt(QStringLiteral("B8"));
                jobFirst = true;
            });
        // Job and process (E to H) before the employee (B to D), as the move put the headings.
        // Employee, job and process (B to H) are names and codes, kept as text.
        const VariantTable sagyo = keptTextColumns(LvntSagyo, {1, 2, 3, 4, 5, 6, 7});
        app.range(9, 1, 9 + n, 10).setValue(jobFirst ? ReportLogic::columnsInsertedAt(sagyo, 4, 4, 1) : sagyo);
        app.range(10 + n, 8, 10 + n, 10).setValue(LvntTotal);
        // A text that reads as a formula goes in as text and takes the text format with it;
        // the time column keeps the hour format throughout, as when it was set over the values.
        QStringList formulaTexts;
        for (int r = 0; r <= n + 1; ++r)
            if (Calc::isFormulaText(r <= n ? LvntSagyo.at(r, 8) : LvntTotal.at(0, 1)))
                formulaTexts << QStringLiteral("I%1").arg(9 + r);
        if (!formulaTexts.isEmpty())
            app.range(formulaTexts.join(u',')).setNumberFormatLocal(timeFormat());
        endReport(LblnOutputHouhou);
    });
}

void CExcel::MsubMakeSagyoList(bool LblnOutputHouhou, const QString &LstrTitle, const VariantTable &LvntShozoku,
                               const VariantTable &LvntHyoji, const VariantTable &LvntTotalTime,
                               const VariantTable &LvntTotalMoney, const VariantTable &LvntSagyo)
{
    runGuarded(QStringLiteral("CExcel.MsubMakeSagyoList"), [&] {
        Calc::Application &app = *m_app;
        const int n = LvntSagyo.rows();
        app.range(QStringLiteral("A1")).setValue(LstrTitle);
        app.range(QStringLiteral("B3:B5")).setValue(LvntShozoku);
        writeCount(QStringLiteral("F3"), n);
        app.range(QStringLiteral("F4:G5")).setValue(LvntHyoji);
        app.range(QStringLiteral("J3:J5")).setNumberFormatLocal(timeFormat());
        app.range(QStringLiteral("J3:J5")).setValue(LvntTotalTime);
        app.range(QStringLiteral("M3:M5")).setValue(LvntTotalMoney);
        if (n > 0) {
            app.range(rangeText("I", 9, "K", 8 + n)).setNumberFormatLocal(timeFormat());
            // Year to job name (A to H) are texts; hours and amounts are numbers.
            app.range(rangeText("A", 9, "N", 8 + n)).setValue(keptTextColumns(LvntSagyo, {0, 1, 2, 3, 4, 5, 6, 7}));
            ignoreErrors([&] { frame(rangeText("A", 9, "N", 8 + n), true, true); });
            ignoreErrors([&] { joinedColumn(rangeText("G", 9, "G", 8 + n)); });
        }
        endReport(LblnOutputHouhou);
    });
}

void CExcel::MsubMakeTankaList(bool LblnOutputHouhou, const QString &LstrTitle, const VariantTable &LvntShozoku,
                               const QString &LstrSort, const QString &LstrSortUpDown, const VariantTable &LvntTanka)
{
    runGuarded(QStringLiteral("CExcel.MsubMakeTankaList"), [&] {
        Calc::Application &app = *m_app;
        const int n = LvntTanka.rows();
        app.range(QStringLiteral("A1")).setValue(LstrTitle);
        app.range(QStringLiteral("B3:B5")).setValue(LvntShozoku);
        app.range(QStringLiteral("E3")).setValue(LstrSort);
        app.range(QStringLiteral("G3")).setValue(LstrSortUpDown);
        writeCount(QStringLiteral("E4"), n);
        if (n > 0) {
            app.range(rangeText("A", 9, "D", 8 + n)).setValue(keptTextColumns(LvntTanka, {0, 1, 2}));
            ignoreErrors([&] { frame(rangeText("A", 9, "D", 8 + n), true, true); });
            ignoreErrors([&] { joinedColumn(rangeText("C", 9, "C", 8 + n)); });
        }
        endReport(LblnOutputHouhou);
    });
}

void CExcel::MsubMakeSagyoJoho(bool LblnOutputHouhou, const QString &LstrNendoKi, const QString &LstrJigyosho,
                               const QString &LstrBumon, const QString &LstrBuka, const QString &LstrSagyoBng,
                               const QString &LstrSagyoName, const QString &LstrSagyoKana,
                               const QString &LstrSekinin, const QString &LstrKokyakuName,
                               const QString &LstrJuchuKng, const QString &LstrHyojunTanka, bool LblnKousuu,
                               const QString &LstrToukiYoteiNingetu, const QString &LstrToukiYoteiJikan,
                               const QString &LstrStartDate, const QString &LstrYoteiDate,
                               const QString &LstrEndDate, const VariantTable &LvntSagyoJoho)
{
    runGuarded(QStringLiteral("CExcel.MsubMakeSagyoJoho"), [&] {
        Calc::Application &app = *m_app;
        // The screen hands over its label "標準単価：99,999円"; the sheet has the caption beside
        // the cell, which shows the price in yen by its format.
        QString price = LstrHyojunTanka.trimmed();
        if (price.startsWith(QStringLiteral("標準単価：")))
            price = price.mid(5);
        if (price.endsWith(u'円'))
            price.chop(1);
        const std::pair<const char *, QString> cells[] = {
            {"B5", LstrNendoKi},      {"B7", LstrJigyosho},   {"B9", LstrBumon},        {"B11", LstrBuka},
            {"B13", LstrSagyoBng},    {"B15", LstrSagyoName}, {"B17", LstrSagyoKana},   {"B19", LstrSekinin},
            {"F5", LstrKokyakuName},  {"F7", LstrJuchuKng},   {"F9", price},
            {"E11", LblnKousuu ? QStringLiteral("○　人月で入力") : QStringLiteral("　　人月で入力")},
            {"E13", LblnKousuu ? QStringLiteral("　　時間で入力") : QStringLiteral("○　時間で入力")},
            {"F11", LstrToukiYoteiNingetu}, {"F13", LstrToukiYoteiJikan}, {"F15", LstrStartDate},
            {"F17", LstrYoteiDate},   {"F19", LstrEndDate}};
        // The amounts, efforts and dates are figures in the cells formatted for them (the
        // hours here, the others by the template), so the formats come first.
        app.range(QStringLiteral("F13")).setNumberFormatLocal(timeFormat());
        app.range(QStringLiteral("B23:H25")).setNumberFormatLocal(timeFormat());
        for (const auto &[cell, text] : cells)
            app.range(QString::fromLatin1(cell)).setValue(text);
        app.range(QStringLiteral("B22:H28")).setValue(LvntSagyoJoho);
        QStringList red;
        for (int i = 0; i <= 6; ++i) {
            const QString column = Calc::columnName(i + 1);
            if (isNegative(LvntSagyoJoho.at(3, i)))
                red << column + QStringLiteral("25");
            if (isNegative(LvntSagyoJoho.at(6, i)))
                red << column + QStringLiteral("28");
        }
        if (!red.isEmpty())
            app.range(red.join(u',')).font().setColorIndex(3);
        endReport(LblnOutputHouhou);
    });
}
