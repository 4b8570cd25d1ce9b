/*
 * Holds one employee's pay month for the schedule list, taken either from the open timesheet or
 * from the database, and reads the holidays that fall in it. loadMonth() picks the source through
 * isTimesheetMonth(), and the same test later decides whether storeMonth() and handBack() return a
 * MonthChange to the timesheet. A month loaded from the database has its own document and
 * counters, so the timesheet's globals are only brought up to date by rereadTimesheetCounters() in
 * that case.
 */
#include "rules/db/schedule_list.h"
#include "core/cado.h"
#include "core/haita.h"
#include "core/period.h"
#include "core/resulttable.h"
#include "core/schedule.h"
#include "core/session.h"
#include "core/yukyu.h"
#include "rules/kinmu_session.h"
#include <QDate>

const QString ScheduleListLogic::kGamen = QStringLiteral("スケジュール一覧");
const QString ScheduleListLogic::kDayGamen = QStringLiteral("詳細設定");

bool ScheduleListLogic::isTimesheetMonth() const
{
    // The last test matters when nothing is chosen: two empty employee numbers would otherwise
    // compare equal and pass for the timesheet's month.
    return fromTimesheet && MstrNenGetudo == GstrTargetNengetsudo && MstrShainBng == GstrTargetShainBng
           && !MstrShainBng.isEmpty();
}

void ScheduleListLogic::loadMonth()
{
    const QDate first = Period::startDate(MstrNenGetudo, MintSimeDay);
    // Qt numbers Monday 1 to Sunday 7, so the remainder puts Sunday at 0 and Saturday at 6.
    MintFirstIdx = first.isValid() ? first.dayOfWeek() % 7 : 0;
    MintNendo = GfncintGetNendo(MstrNenGetudo);
    if (isTimesheetMonth()) {
        // The timesheet's unsaved changes are shown here and count as changes.
        doc = kinmuHyoDocument();
        yukyu = {GintYukyuHoyu, GintYukyuZan, GintHanYukyuHoyu, GintHanYukyuZan, true};
    } else {
        doc.clear();
        yukyu = {};
        yukyu.read = GsubGetYukyuZan(MstrShainBng, MintNendo, yukyu.hoyu, yukyu.zan, yukyu.hanHoyu, yukyu.hanZan);
        GfnclngGetKinmuHyo(MstrShainBng, MstrNenGetudo, MintSimeDay, kyujitsuPtnCd, doc.days, doc.month,
                           MintKyujituKbn, heijitsuTaikeiCd, kyujitsuTaikeiCd);
        // What was just read becomes the stored copy, so changed() starts out false. The branch
        // above leaves this out, or the timesheet's unsaved edits would no longer count.
        doc.markStored();
    }
    ScheduleMonth scratch;
    GsubGetSchedule(MstrShainBng, MstrNenGetudo, scratch);
}

void ScheduleListLogic::clearMonth()
{
    doc.clear();
    for (ScheduleDay &day : GtypSchedule)
        for (GtypScheduleLine &line : day)
            line.clear();
}

bool ScheduleListLogic::storeMonth(MonthChange *month)
{
    // No month loaded or nothing changed counts as success, so the caller can go on to the next
    // month or employee.
    if (doc.days[0].isSpare() || !doc.changed())
        return true;
    if (!storeKinmuMonth(doc.days, doc.month, doc.stored, yukyu))
        return false;
    // Built only after the store succeeded and captured by value, so it carries the stored state
    // and still works once another month is shown here.
    if (month && isTimesheetMonth())
        *month = [stored = doc, zan = yukyu.zan, hanZan = yukyu.hanZan](KinmuDocument &sheet) {
            sheet = stored;
            GintYukyuZan = zan;
            GintHanYukyuZan = hanZan;
        };
    return true;
}

MonthChange ScheduleListLogic::handBack() const
{
    if (!isTimesheetMonth())
        return {};
    // The timesheet stores its month itself when it leaves it.
    return [days = doc.days, month = doc.month, zan = yukyu.zan, hanZan = yukyu.hanZan](KinmuDocument &sheet) {
        // Only days and month are replaced. The sheet's stored copy stays as it was, so edits made
        // here remain unsaved changes there.
        sheet.days = days;
        sheet.month = month;
        GintYukyuZan = zan;
        GintHanYukyuZan = hanZan;
    };
}

void ScheduleListLogic::rereadTimesheetCounters() const
{
    if (!fromTimesheet || isTimesheetMonth() || GstrTargetShainBng.isEmpty())
        return;
    GsubGetYukyuZan(GstrTargetShainBng, GintTargetNendo, GintYukyuHoyu, GintYukyuZan, GintHanYukyuHoyu,
                    GintHanYukyuZan);
}

std::array<ScheduleListLogic::DayHoliday, 31> ScheduleListLogic::holidays() const
{
    std::array<DayHoliday, 31> out{};
    const QDate start = Period::startDate(MstrNenGetudo, MintSimeDay);
    const QDate end = Period::shimeDate(MstrNenGetudo, MintSimeDay);
    if (!GobjCADO || !start.isValid() || !end.isValid())
        return out;
    // Months and days compare as the stored two-character texts, whose order is number order.
    const QString period = QStringLiteral("((年 = ? and 月 = ? and 日 >= ?) or (年 = ? and 月 = ? and 日 <= ?))");
    // For a period from 21 March to 20 April the first half takes March from day 21 on, the second
    // April up to day 20.
    const QVariantList range{QString::number(start.year()), GfncstrSpace2(start.month()), GfncstrSpace2(start.day()),
                             QString::number(end.year()),   GfncstrSpace2(end.month()),   GfncstrSpace2(end.day())};
    auto mark = [&](const ResultTable &t, int n, int yearPos, int namePos, int cls) {
        for (int r = 0; r < n; ++r) {
            const QDate d(t.text(yearPos, r).toInt(), t.text(yearPos + 1, r).trimmed().toInt(),
                          t.text(yearPos + 2, r).trimmed().toInt());
            // With a start of 21 March, 21 March is slot 0 and 5 April slot 15. Dates outside the
            // period are dropped, which also keeps the index within the 31 elements.
            const qint64 slot = start.daysTo(d);
            if (!d.isValid() || slot < 0 || slot > 30 || d > end)
                continue;
            out[size_t(slot)] = {t.text(namePos, r), cls};
        }
    };
    ResultTable t;
    int n = GobjCADO->GfnclngGetData(QStringLiteral("select * from 祝祭日一覧 where ") + period + QStringLiteral(" order by 年, 月, 日"),
                                     range, t);
    // The positions are column numbers of "select *", so they depend on the column order of the
    // table.
    mark(t, n, 0, 4, 0);
    // Only the employee's own pattern: another pattern's days are no holidays of his.
    QVariantList params{GstrKaishaCd, kyujitsuPtnCd};
    params << range;
    n = GobjCADO->GfnclngGetData(QStringLiteral("select * from 会社規定休日一覧 where 会社コード = ? and 休日パターンコード = ? and ")
                                     + period + QStringLiteral(" and 休日区分 > 0 order by 年, 月, 日"),
                                 params, t);
    // Runs second because mark() overwrites: on a shared day the company's name and class replace
    // the national ones.
    mark(t, n, 2, 6, 8);
    return out;
}

QString ScheduleListLogic::takeDayRow() const { return GfncstrSetHaita(kDayGamen, MstrShainBng + MstrNenGetudo); }

void ScheduleListLogic::releaseDayRow() { GsubDeleteHaita(kDayGamen); }
