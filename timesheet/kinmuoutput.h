#pragma once
#include "excel/calc/block.h"
#include "rules/kinmu_records.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// The two timesheet reports as the timesheet screens hand them over: the month's data as
// arrays, and the whole life cycle of the report object in one call. The screen shows the
// hourglass around the call.

// The monthly timesheet (template テンプレート/勤務表.xls).
struct KinmuFileReport
{
    QString nenegetudo;                    // year, "年", month (blank before 1..9), "月度"
    VariantTable shozoku{4, 1};            // office, department, section, employee
    VariantTable kinmu{31, 6};             // day, weekday, reason, clock-in, clock-out, hours
    VariantTable nissuu{17, 1};            // the 17 day counts
    VariantTable jikan{11, 1};             // the 11 time totals (hours text)
    QList<qint32> youbi = QList<qint32>(31); // colour value of each day's date and weekday
    QList<qint32> jiyuu = QList<qint32>(31); // colour value of each day's reason
};
void outputExcelKinmu(bool LblnOutputHouhou, const KinmuFileReport &report);

// The caption of a month key as the timesheet shows it: "2010 4" → "2010年 4月度".
QString kinmuCaption(const QString &nengetsudo);

// The monthly timesheet report of a month in memory (stored or not), as the timesheet shows it:
// caption: the month caption (kinmuCaption); shozoku: the texts of the office,
// department, section and employee combos; days and month: the loaded month (GtypKinmuData,
// GtypKinmuGetudo); kyujituColor: the shown employee's holiday-pattern colours
// (GlngShainKyujituColor). Hours follow the session's time display (GfncstrMinToHour).
KinmuFileReport kinmuFileReport(const QString &caption, const QStringList &shozoku, const KinmuDays &days,
                                    const GtypKinmuMonth &month, const std::array<qint32, 9> &kyujituColor);

// The detailed timesheet (template テンプレート/勤務表詳細.xls).
struct KinmuShosaiReport
{
    QString nenegetudo;
    VariantTable shozoku{4, 1};
    VariantTable kinmu{31, 22};             // day, weekday, pattern, 2 reasons, 4 clock times, 13 hours
    VariantTable nissuu{5, 1};              // four day counts, then one hours value
    VariantTable jikan{1, 13};              // month totals of the 13 time columns
    QList<qint32> youbi = QList<qint32>(31);
    QList<int> shukkinKbn = QList<int>(31); // 1: the day's work pattern is a holiday pattern
    QList<qint32> jiyuu1 = QList<qint32>(31), jiyuu2 = QList<qint32>(31);
    VariantTable kmJy{99, 4}, kkJy{99, 4}, kjJy{196, 5}; // the reason count tables
};
void outputExcelKinmuShosai(bool LblnOutputHouhou, const KinmuShosaiReport &report);

// The detailed timesheet report of a month in memory: caption and shozoku as for the monthly
// report; youbiColor: the shown employee's holiday-pattern colours. Reasons are counted from the
// loaded reason table: per reason the days holding it in either slot, and for holiday reasons
// per detail the days holding that detail (each day once).
KinmuShosaiReport kinmuShosaiReport(const QString &caption, const QStringList &shozoku, const KinmuDays &days,
                                        const GtypKinmuMonth &month, const std::array<qint32, 9> &youbiColor);

// The work sheet's workbook of the timesheet's month in memory, for the timesheet's 作業表 kind
// while no work sheet is open: built from a work sheet over the month's days, with no screen.
// The work sheets register it (the timesheet cannot reach them); title and shozoku as the
// timesheet shows them, kyujituColor its employee's holiday-pattern colours.
using SagyoOfKinmuOutput = std::function<void(bool LblnOutputHouhou, const KinmuDocument &kinmu, const QString &title,
                                              const QStringList &shozoku, const std::array<qint32, 9> &kyujituColor)>;
void setSagyoOfKinmuOutput(SagyoOfKinmuOutput output);
// False when none is registered.
bool outputExcelSagyoOfKinmu(bool LblnOutputHouhou, const KinmuDocument &kinmu, const QString &title,
                             const QStringList &shozoku, const std::array<qint32, 9> &kyujituColor);
