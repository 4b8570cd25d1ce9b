#include "core/input.h"
#include "core/period.h"
#include "core/session.h"
#include "rules/kinmu_tables.h"
#include "rules/storage/kinmu_storage.h"
#include <QDate>

namespace {

// A holiday row of the period: its day text, and what it makes of the day.
struct HolidayRow
{
    QString day;
    qint16 kind = 0;
    qint16 colour = 0;
};

// Weekday number 1 Sunday .. 7 Saturday, the day classes of the holiday patterns.
int weekdayNumber(const QDate &d) { return d.dayOfWeek() % 7 + 1; }

// Holidays whose date lies in the period: from the first day to the end of the first date's
// month, and from the 1st of the key's month to the closing day. Day numbers are unique within a
// period, so the day text names the date.
const QString kPeriodCondition = QStringLiteral("((年 = ? and 月 = ? and 日 >= ?) or (年 = ? and 月 = ? and 日 <= ?))");

QVariantList periodParams(const QString &nengetsudo, int shimebi)
{
    const QDate first = Period::startDate(nengetsudo, shimebi);
    return {QString::number(first.year()), GfncstrSpace2(first.month()), GfncstrSpace2(first.day()),
            nengetsudo.left(4), nengetsudo.mid(4), GfncstrSpace2(shimebi)};
}

// A failed query is reported by the database class and counts as a period without such holidays.
QList<HolidayRow> nationalHolidays(const QString &nengetsudo, int shimebi, const KyujitsuKinds &kinds)
{
    QList<HolidayRow> out;
    ResultTable t;
    const int n = GobjCADO->GfnclngGetData(QStringLiteral("select * from 祝祭日一覧 where ") + kPeriodCondition,
                                           periodParams(nengetsudo, shimebi), t);
    for (int r = 0; r < n; ++r) {
        // A substitute holiday is a holiday like Sunday.
        const bool furikae = t.text(4, r) == u"振替休日";
        out.push_back({t.text(2, r), furikae ? kinds[1] : kinds[0], qint16(furikae ? 1 : 0)});
    }
    return out;
}

QList<HolidayRow> companyHolidays(const QString &nengetsudo, int shimebi, const QString &kyujitsuPtnCd)
{
    QList<HolidayRow> out;
    ResultTable t;
    const int n = GobjCADO->GfnclngGetData(
        QStringLiteral("select * from 会社規定休日一覧 where 会社コード = ? and 休日パターンコード = ? and ") + kPeriodCondition,
        QVariantList{GstrKaishaCd, kyujitsuPtnCd} + periodParams(nengetsudo, shimebi), t);
    for (int r = 0; r < n; ++r)
        out.push_back({t.text(4, r), qint16(t.integer(7, r)), 8});
    return out;
}

const HolidayRow *find(const QList<HolidayRow> &rows, const QString &day)
{
    for (const HolidayRow &h : rows)
        if (h.day == day)
            return &h;
    return nullptr;
}

void setHolidayReason(GtypKinmuDay &d)
{
    KinmuJiyu &j = d.事由[0];
    j.事由コード = QStringLiteral("200");
    GsubGetJiyuName(j.事由コード, j.事由名称, j.事由略称);
    j.事由詳細コード = d.休日区分 == 1 ? QStringLiteral("201") : QStringLiteral("202");
    GsubGetJiyuName(j.事由コード, j.事由詳細名称, j.事由詳細略称, j.事由詳細コード);
}

} // namespace

int GfnclngMakeKinmuCalendar(const QString &shainBng, const QString &nengetsudo, int shimebi,
                             const QString &kyujitsuPtnCd, KinmuDays &days, GtypKinmuMonth &month,
                             const KyujitsuKinds &kinds, const QString &heijitsuTaikeiCd,
                             const QString &kyujitsuTaikeiCd)
{
    month.社員番号 = shainBng;
    month.年月度 = nengetsudo;
    month.締日 = qint16(shimebi);
    const QDate first = Period::startDate(nengetsudo, shimebi);
    const QDate close = Period::shimeDate(nengetsudo, shimebi);
    if (!first.isValid() || !close.isValid())
        return 0;

    const QList<HolidayRow> national = GobjCADO && kinds[0] != 0 ? nationalHolidays(nengetsudo, shimebi, kinds)
                                                                  : QList<HolidayRow>();
    const QList<HolidayRow> company =
        GobjCADO ? companyHolidays(nengetsudo, shimebi, kyujitsuPtnCd) : QList<HolidayRow>();
    const qint16 heijitsuIdx = GfncintGetKinmuTaikeiIndex(heijitsuTaikeiCd);
    const KinmuTaikei *heijitsu = KinmuTaikeiTable::at(heijitsuIdx);
    const int heijitsuMinutes = heijitsu ? heijitsu->所定勤務時間 : 0;

    int count = 0;
    qint16 week = 1;
    for (int i = 0; i < int(days.size()); ++i) {
        const QDate date = first.addDays(i);
        if (date > close)
            break;
        GtypKinmuDay &d = days[i];
        const int wd = weekdayNumber(date);
        d.社員番号 = shainBng;
        d.年月度 = nengetsudo;
        d.日 = GfncstrSpace2(date.day());
        d.曜日色インデックス = qint16(wd);
        if (wd == 1 && i > 0)
            ++week;
        d.週 = week;
        d.曜日 = Input::youbi(date);
        d.休日区分 = kinds[wd];
        if (const HolidayRow *h = find(national, d.日)) {
            d.曜日色インデックス = h->colour;
            d.休日区分 = h->kind;
        }
        // A company day wins over a weekday and a national holiday, and can make either a workday.
        if (const HolidayRow *h = find(company, d.日)) {
            d.休日区分 = h->kind;
            d.曜日色インデックス = h->kind != 0 ? qint16(8) : qint16(wd);
        }
        if (d.休日区分 != 0) {
            d.入力未入力フラグ = 1;
            d.勤務体系コード = kyujitsuTaikeiCd;
            setHolidayReason(d);
        } else {
            d.勤務体系コード = heijitsuTaikeiCd;
            ++month.所定出勤日数;
            month.所定勤務合計 += heijitsuMinutes;
        }
        d.事由[0].事由区分 = d.事由[0].事由コード.left(1);
        ++count;
    }
    month.未入力日数 = month.所定出勤日数;
    month.未承認日数 = qint16(count);
    return count;
}
