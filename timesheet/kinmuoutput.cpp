/*
 * Builds the monthly and the detailed timesheet report from a month in memory and passes finished
 * reports to the Excel object. The two building functions fill fixed-size tables in which the
 * position alone tells what a value is, so their order must stay in step with the workbook side.
 * The work sheet's report takes another path: its output function is registered here at run time
 * and called through outputExcelSagyoOfKinmu.
 */
#include "timesheet/kinmuoutput.h"
#include "excel/cellmaps.h"
#include "excel/cexcel.h"
#include "core/input.h"
#include "excel/reportlogic.h"
#include "rules/kinmu_tables.h"
#include "timesheet/kinmushosai_logic.h"
#include <functional>

void outputExcelKinmu(bool LblnOutputHouhou, const KinmuFileReport &r)
{
    // The report object lives for this one call and is destroyed on return. The setup with the
    // template's file name has to come before the sheet is filled.
    CExcel excel;
    excel.MsubSetupExcelObject(CellMap::Kinmu::kFile, LblnOutputHouhou, r.nenegetudo);
    excel.MsubMakeKinmuFile(LblnOutputHouhou, r.nenegetudo, r.shozoku, r.kinmu, r.nissuu, r.jikan, r.youbi, r.jiyuu);
}

void outputExcelKinmuShosai(bool LblnOutputHouhou, const KinmuShosaiReport &r)
{
    CExcel excel;
    excel.MsubSetupExcelObject(CellMap::KinmuShosai::kFile, LblnOutputHouhou, r.nenegetudo);
    excel.MsubMakeKinmuShosai(LblnOutputHouhou, r.nenegetudo, r.shozoku, r.kinmu, r.nissuu, r.jikan, r.youbi,
                              r.shukkinKbn, r.jiyuu1, r.jiyuu2, r.kmJy, r.kkJy, r.kjJy);
}

namespace {
SagyoOfKinmuOutput &sagyoOfKinmu()
{
    // Created at the first call, so a registration made during static initialisation of another
    // source file still finds a constructed object.
    static SagyoOfKinmuOutput output;
    return output;
}
} // namespace

// A later registration replaces the earlier one, and an empty function takes the registration away
// again.
void setSagyoOfKinmuOutput(SagyoOfKinmuOutput output) { sagyoOfKinmu() = std::move(output); }

bool outputExcelSagyoOfKinmu(bool LblnOutputHouhou, const KinmuDocument &kinmu, const QString &title,
                             const QStringList &shozoku, const std::array<qint32, 9> &kyujituColor)
{
    if (!sagyoOfKinmu())
        return false;
    // The registered function gives nothing back, so the true below means only that it was called.
    sagyoOfKinmu()(LblnOutputHouhou, kinmu, title, shozoku, kyujituColor);
    return true;
}

QString kinmuCaption(const QString &nengetsudo)
{
    // The blank of a single-digit month is kept by mid(4); "201012" becomes "2010年12月度".
    return nengetsudo.left(4) + QStringLiteral("年") + nengetsudo.mid(4) + QStringLiteral("月度");
}

namespace {

// The placeholder of an unentered time belongs to the screen's time boxes; the report gets an
// empty text for it.
QString clockText(const QString &t) { return t == kEmptyTime ? QString() : t; }

} // namespace

KinmuFileReport kinmuFileReport(const QString &caption, const QStringList &shozoku, const KinmuDays &days,
                                    const GtypKinmuMonth &month, const std::array<qint32, 9> &kyujituColor)
{
    KinmuFileReport r;
    r.nenegetudo = caption;
    // value(i) gives an empty text when the list has fewer than four entries, where operator[]
    // would go out of bounds.
    for (int i = 0; i < 4; ++i)
        r.shozoku(i, 0) = shozoku.value(i);
    for (int i = 0; i < int(days.size()); ++i) {
        const GtypKinmuDay &d = days[size_t(i)];
        // Rows from the first spare slot on keep their initial values, so a 28-day period fills
        // rows 0 to 27 of 31.
        if (d.isSpare())
            break;
        r.kinmu(i, 0) = d.日;
        r.kinmu(i, 1) = d.曜日;
        r.kinmu(i, 2) = d.事由[0].事由略称;
        r.kinmu(i, 3) = clockText(d.出勤時刻);
        r.kinmu(i, 4) = clockText(d.退勤時刻);
        r.kinmu(i, 5) = GfncstrMinToHour(d.勤務時間, true);
        r.youbi[i] = kyujituColor[size_t(std::clamp<int>(d.曜日色インデックス, 0, 8))];
        r.jiyuu[i] = jiyuuColor(d.事由[0].事由区分);
    }
    // The position here is the row in nissuu, and the order differs from that of the screen's
    // totals: absence stands before the compensatory days. A new count needs a place here, a new
    // loop limit and a larger table.
    const qint16 counts[] = {month.所定出勤日数, month.出勤日数,       month.有休日数,     month.午前半有休日数,
                             month.午後半有休日数, month.欠勤日数,       month.代休日数,     month.午前半代休日数,
                             month.午後半代休日数, month.特別休暇日数,   month.休出日数,     month.振替休日日数,
                             month.振替出勤日数,   month.未入力日数,     month.未承認日数,   month.遅刻回数,
                             month.早退回数};
    for (int i = 0; i < 17; ++i)
        r.nissuu(i, 0) = int(counts[i]);
    const qint32 times[] = {month.所定勤務合計,   month.勤務時間合計,     month.通常勤務合計, month.残業時間合計,
                            month.普通残業合計,   month.深休残業合計,     month.平日深夜残業合計,
                            month.休出普通残業合計, month.休出深夜残業合計, month.遅刻時間合計, month.早退時間合計};
    for (int i = 0; i < 11; ++i)
        r.jikan(i, 0) = GfncstrMinToHour(times[i], false);
    return r;
}

namespace {

// Counts days, not slots: a day that meets the condition in both of its reason slots adds one.
int daysWith(const KinmuDays &days, const std::function<bool(const KinmuJiyu &)> &has)
{
    int n = 0;
    for (const GtypKinmuDay &d : days)
        if (has(d.事由[0]) || has(d.事由[1]))
            ++n;
    return n;
}

} // namespace

KinmuShosaiReport kinmuShosaiReport(const QString &caption, const QStringList &shozoku, const KinmuDays &days,
                                        const GtypKinmuMonth &month, const std::array<qint32, 9> &youbiColor)
{
    KinmuShosaiReport r;
    r.nenegetudo = caption;
    for (int i = 0; i < 4; ++i)
        r.shozoku(i, 0) = shozoku.value(i);
    const auto &cols = KinmuShosaiView::columns();
    for (int i = 0; i < int(days.size()); ++i) {
        const GtypKinmuDay &d = days[size_t(i)];
        if (d.isSpare())
            break;
        // The result may be null for a day without a usable pattern, hence the tests of p before
        // the pattern text and the holiday mark are taken.
        const KinmuTaikei *p = KinmuTaikeiTable::at(d.patternIndex());
        r.kinmu(i, 0) = d.日;
        r.kinmu(i, 1) = d.曜日;
        r.kinmu(i, 2) = p ? p->勤務体系コード + QStringLiteral("：") + p->勤務体系名称 : QString();
        r.kinmu(i, 3) = KinmuShosaiView::reasonText(d.事由[0]);
        r.kinmu(i, 4) = KinmuShosaiView::reasonText(d.事由[1]);
        r.kinmu(i, 5) = clockText(d.出勤時刻);
        r.kinmu(i, 6) = clockText(d.外出時刻);
        r.kinmu(i, 7) = clockText(d.再入時刻);
        r.kinmu(i, 8) = clockText(d.退勤時刻);
        // The 13 times follow the nine columns 0 to 8 and so fill 9 to 21, the last of the table's
        // 22 columns. Their order is that of KinmuShosaiView::columns(), which the totals row
        // below shares.
        for (int k = 0; k < 13; ++k)
            r.kinmu(i, 9 + k) = GfncstrMinToHour(d.*cols[size_t(k)].field, true);
        r.youbi[i] = youbiColor[size_t(std::clamp<int>(d.曜日色インデックス, 0, 8))];
        r.shukkinKbn[i] = p ? p->出勤区分 : 0;
        r.jiyuu1[i] = jiyuuColor(d.事由[0].事由区分);
        r.jiyuu2[i] = jiyuuColor(d.事由[1].事由区分);
    }
    for (int k = 0; k < 13; ++k)
        r.jikan(0, k) = GfncstrMinToHour(KinmuShosaiView::sumInWorkbook(month, k), false);
    r.nissuu(0, 0) = int(month.所定出勤日数);
    r.nissuu(1, 0) = int(month.出勤日数);
    r.nissuu(2, 0) = int(month.未入力日数);
    r.nissuu(3, 0) = int(month.未承認日数);
    r.nissuu(4, 0) = GfncstrMinToHour(month.所定勤務合計, false);

    // The count tables: weekday reasons one row per entry; holiday reasons one row per reason
    // followed by its details. Rows beyond a table's size are not written.
    struct Holiday
    {
        QString text;
        int days = 0;
        QList<QPair<QString, int>> details;
    };
    QList<Holiday> holidays;
    int km = 0, kk = 0;
    for (const GtypJiyuuRec &e : GtypJiyuu) {
        const QString text = e.事由コード + QStringLiteral("：") + e.事由略称;
        const int withReason = daysWith(days, [&e](const KinmuJiyu &s) {
            // Without the test for an empty code, a table entry with no code would match the empty
            // slots of days that have no reason.
            return !e.事由コード.isEmpty() && s.事由コード == e.事由コード;
        });
        if (e.事由区分 == QStringLiteral("0") || e.事由区分 == QStringLiteral("1")) {
            VariantTable &t = e.事由区分 == QStringLiteral("0") ? r.kmJy : r.kkJy;
            // A reference, so the increment below advances the counter of the table chosen here.
            // It counts on past the table's end, where entries are dropped.
            int &row = e.事由区分 == QStringLiteral("0") ? km : kk;
            if (row < t.rows()) {
                t(row, 0) = text;
                t(row, 3) = withReason;
            }
            ++row;
            continue;
        }
        // Only the previous group is compared, so the entries of one reason must stand next to
        // each other in the reason table. Entries A/1, A/2 and B make two groups, A with two
        // details and B; if B stood between them, A would get two groups.
        if (holidays.isEmpty() || holidays.last().text != text)
            holidays.append({text, withReason, {}});
        if (e.事由詳細コード.isEmpty())
            continue; // a holiday reason without details: its own row only
        const int withDetail = daysWith(days, [&e](const KinmuJiyu &s) {
            return s.事由コード == e.事由コード && s.事由詳細コード == e.事由詳細コード;
        });
        holidays.last().details.append({e.事由詳細コード + QStringLiteral("：") + e.事由詳細略称, withDetail});
    }
    // Groups are flattened only now, with one running row for reasons and details alike: A with
    // two details takes rows 0 to 2, and B follows in row 3.
    int row = 0;
    const auto put = [&r, &row](const QString &text, int n) {
        if (row < r.kjJy.rows()) {
            r.kjJy(row, 0) = text;
            r.kjJy(row, 4) = n;
        }
        ++row;
    };
    for (const Holiday &h : holidays) {
        put(h.text, h.days);
        for (const auto &[text, n] : h.details)
            put(QStringLiteral("　　") + text, n);
    }
    return r;
}
