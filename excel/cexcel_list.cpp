#include "excel/calc/application.h"
#include "excel/calc/palette.h"
#include "excel/cexcel.h"
#include <QLocale>

void CExcel::MsubMakeList(bool LblnOutputHouhou, const QString &LstrTitle, const QString &LstrNenGetudo,
                          const QString &LstrDataNum, qint64 LlngDataNum, const VariantTable &LvntShozoku,
                          const VariantTable &LvntOutPut)
{
    runGuarded(QStringLiteral("CExcel.MsubMakeList"), [&] {
        Calc::Application &app = *m_app;
        // Text format first, so that codes such as "001" keep their leading zeros.
        app.cells().setNumberFormatLocal(QStringLiteral("@"));
        app.cell(1, 1).setValue(LstrTitle);
        app.cell(1, 1).font().setBold(true);
        app.cell(1, 2).setValue(LstrNenGetudo);
        app.cell(1, 2).font().setBold(true);
        int g = -2;
        if (LvntShozoku.rowUBound() >= 0) {
            g = LvntShozoku.rowUBound();
            app.range(3, 1, g + 3, LvntShozoku.columnUBound() + 1).setValue(LvntShozoku);
        }
        app.cell(g + 5, 1).setValue(LstrDataNum);
        // The count is a number (not a text of the text-formatted sheet), shown with its
        // thousands ("1,234") as the general format shows a typed "1,234".
        app.cell(g + 5, 2).setNumberFormatLocal(QStringLiteral("#,##0"));
        app.cell(g + 5, 2).setValue(QVariant(LlngDataNum));
        const int n = LvntOutPut.rowUBound(), c = LvntOutPut.columnUBound();
        app.range(g + 7, 1, g + 7, c + 1).font().setFontStyle(QStringLiteral("太字"));
        app.range(g + 7, 1, g + 7 + n, c + 1).setValue(LvntOutPut);
        ignoreErrors([&] {
            app.range(g + 7, 1, g + 7 + n, c + 1).select();
            MsubSetBorderBox(Calc::Xl::Thin);
            setLines({Calc::Xl::InsideVertical, Calc::Xl::InsideHorizontal});
        });
        endReport(LblnOutputHouhou);
    });
}
