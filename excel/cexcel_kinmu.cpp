#include "core/session.h"
#include "excel/calc/application.h"
#include "excel/cellmaps.h"
#include "excel/cexcel.h"
#include "excel/reportlogic.h"
#include <QMap>

namespace {

// The session's hour format; an unset one leaves the general format.
QString timeFormat() { return GstrTimeFormat.isEmpty() ? QStringLiteral("G/標準") : GstrTimeFormat; }

// Cells to colour, gathered per palette index so that each colour takes one call.
class Colouring
{
public:
    void add(int index, const QString &address)
    {
        if (index != 0)
            m_cells[index] << address;
    }
    void apply(Calc::Application &app) const
    {
        for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
            app.range(it->join(u',')).font().setColorIndex(it.key());
    }

private:
    QMap<int, QStringList> m_cells;
};

QString cellName(int row, int column) { return Calc::columnName(column - 1) + QString::number(row); }

QString rowSpan(const ReportLogic::RowSpan &s) { return QStringLiteral("%1:%2").arg(s.first).arg(s.last); }

} // namespace

void CExcel::MsubMakeKinmuFile(bool LblnOutputHouhou, const QString &LstrNenegetudo, const VariantTable &LvntShozoku,
                               const VariantTable &LvntKinmu, const VariantTable &LvntNissuu,
                               const VariantTable &LvntJikan, const QList<qint32> &LlngYoubi,
                               const QList<qint32> &LlngJiyuu)
{
    using namespace CellMap::Kinmu;
    MsubRun(QStringLiteral("CExcel.MsubMakeKinmuFile"), [&] {
        Calc::Application &app = *m_app;
        app.range(kTimeCells).setNumberFormatLocal(timeFormat());
        app.range(kTitle).setValue(QString(LstrNenegetudo + kTitleSuffix));
        app.range(kShozoku).setValue(LvntShozoku);
        app.range(kDays).setValue(LvntKinmu);
        app.range(kNissuu).setValue(LvntNissuu);
        app.range(kJikan).setValue(LvntJikan);

        const int days = std::min(ReportLogic::GfncintDayCount(LvntKinmu), kSlots);
        Colouring colours;
        for (int i = 0; i < days; ++i) {
            const int r = kFirstDayRow + i;
            const int youbi = ReportLogic::GfncintColorIndex(LlngYoubi.value(i, -1), false);
            colours.add(youbi, cellName(r, kYoubiColumn1) + u':' + cellName(r, kYoubiColumn2));
            colours.add(ReportLogic::GfncintColorIndex(LlngJiyuu.value(i, -1)), cellName(r, kJiyuuColumn));
        }
        colours.apply(app);
        if (const auto span = ReportLogic::GfncDeleteRows(kFirstDayRow, kSlots, days))
            app.rows(rowSpan(*span)).deleteCells(Calc::Xl::ShiftUp);
        MsubEndReport(LblnOutputHouhou);
    });
}

void CExcel::MsubMakeKinmuShosai(bool LblnOutputHouhou, const QString &LstrNenegetudo, const VariantTable &LvntShozoku,
                                 const VariantTable &LvntKinmu, const VariantTable &LvntNissuu,
                                 const VariantTable &LvntJikan, const QList<qint32> &LlngYoubi,
                                 const QList<int> &LintShukkinKbn, const QList<qint32> &LlngJiyuu1,
                                 const QList<qint32> &LlngJiyuu2, const VariantTable &LvntKmJy,
                                 const VariantTable &LvntKkJy, const VariantTable &LvntKjJy)
{
    using namespace CellMap::KinmuShosai;
    MsubRun(QStringLiteral("CExcel.MsubMakeKinmuShosai"), [&] {
        Calc::Application &app = *m_app;
        app.range(kTimeCells).setNumberFormatLocal(timeFormat());
        app.range(kTitle).setValue(QString(LstrNenegetudo + kTitleSuffix));
        app.range(kShozoku).setValue(LvntShozoku);
        app.range(kDays).setValue(LvntKinmu);
        app.range(kJikan).setValue(LvntJikan);
        app.range(kNissuu).setValue(LvntNissuu);

        const int days = std::min(ReportLogic::GfncintDayCount(LvntKinmu), kSlots);
        Colouring colours;
        for (int i = 0; i < days; ++i) {
            const int r = kFirstDayRow + i;
            const int youbi = ReportLogic::GfncintColorIndex(LlngYoubi.value(i, -1), false);
            colours.add(youbi, cellName(r, kYoubiColumn1) + u':' + cellName(r, kYoubiColumn2));
            if (LintShukkinKbn.value(i) == 1)
                colours.add(ReportLogic::GfncintColorIndex(ReportLogic::kColorRed), cellName(r, kPatternColumn));
            colours.add(ReportLogic::GfncintColorIndex(LlngJiyuu1.value(i, -1)), cellName(r, kJiyuu1Column));
            colours.add(ReportLogic::GfncintColorIndex(LlngJiyuu2.value(i, -1)), cellName(r, kJiyuu2Column));
        }
        colours.apply(app);
        app.range(kKmJy).setValue(LvntKmJy);
        app.range(kKkJy).setValue(LvntKkJy);
        app.range(kKjJy).setValue(LvntKjJy);
        if (const auto span = ReportLogic::GfncDeleteRows(kFirstDayRow, kSlots, days))
            app.rows(rowSpan(*span)).deleteCells(Calc::Xl::ShiftUp);
        MsubEndReport(LblnOutputHouhou);
    });
}
