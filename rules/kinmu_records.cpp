/*
 * Reads and writes month totals and day counts by kind number, and copies, compares and clears the
 * day records of a timesheet month. Tables of member pointers turn a Jikan or Nissu value into the
 * named field, so their order must match the enums. 休出残業合計 is the exception: it has no field and
 * is summed from its two parts whenever it is read.
 */
#include "rules/kinmu_records.h"

namespace {

using TimeField = qint32 GtypKinmuMonth::*;
using CountField = qint16 GtypKinmuMonth::*;

// Month fields by time kind; 休出残業合計 has no field.
constexpr TimeField kTimeFields[Jikan::Count] = {
    &GtypKinmuMonth::所定勤務合計,         &GtypKinmuMonth::勤務時間合計,
    &GtypKinmuMonth::通常勤務合計,         &GtypKinmuMonth::残業時間合計,
    &GtypKinmuMonth::普通残業合計,         &GtypKinmuMonth::深休残業合計,
    &GtypKinmuMonth::平日深夜残業合計,     &GtypKinmuMonth::所定休出普通残業合計,
    &GtypKinmuMonth::法定休出普通残業合計, &GtypKinmuMonth::所定休出深夜残業合計,
    &GtypKinmuMonth::法定休出深夜残業合計, &GtypKinmuMonth::休出普通残業合計,
    &GtypKinmuMonth::休出深夜残業合計,     nullptr,
    &GtypKinmuMonth::遅刻時間合計,         &GtypKinmuMonth::早退時間合計,
    &GtypKinmuMonth::外出時間合計,
};

// Matched to Nissu by position alone: a kind inserted in the enum needs its field at the same
// place here, or later kinds read the wrong count.
constexpr CountField kCountFields[Nissu::Count] = {
    &GtypKinmuMonth::所定出勤日数,   &GtypKinmuMonth::出勤日数,       &GtypKinmuMonth::有休日数,
    &GtypKinmuMonth::午前半有休日数, &GtypKinmuMonth::午後半有休日数, &GtypKinmuMonth::欠勤日数,
    &GtypKinmuMonth::代休日数,       &GtypKinmuMonth::午前半代休日数, &GtypKinmuMonth::午後半代休日数,
    &GtypKinmuMonth::特別休暇日数,   &GtypKinmuMonth::休出日数,       &GtypKinmuMonth::振替休日日数,
    &GtypKinmuMonth::振替出勤日数,   &GtypKinmuMonth::遅刻回数,       &GtypKinmuMonth::早退回数,
    &GtypKinmuMonth::未入力日数,     &GtypKinmuMonth::未承認日数,
};

// The fields a user enters, plus the linked leave's minutes: a change of only the minutes a
// compensatory leave makes good must be stored too.
bool slotDiffers(const KinmuJiyu &a, const KinmuJiyu &b)
{
    // The names and 事由区分 are left out, so a difference in those alone does not count as a change.
    return a.事由コード != b.事由コード || a.事由詳細コード != b.事由詳細コード || a.対応出勤日 != b.対応出勤日 ||
           a.代休時間 != b.代休時間;
}

} // namespace

qint32 GtypKinmuMonth::月時間(int kind) const
{
    // Must come before the table lookup, whose entry for this kind is null. With 120 ordinary and
    // 30 late-night minutes the result is 150.
    if (kind == Jikan::休出残業合計)
        return 休出普通残業合計 + 休出深夜残業合計;
    Q_ASSERT(kind >= 0 && kind < Jikan::Count);
    return this->*kTimeFields[kind];
}

qint32 &GtypKinmuMonth::月時間Ref(int kind)
{
    // The summed kind has no field to refer to. Q_ASSERT is normally inactive in release builds,
    // so callers must keep to the range themselves.
    Q_ASSERT(kind >= 0 && kind < Jikan::Count && kind != Jikan::休出残業合計);
    return this->*kTimeFields[kind];
}

qint16 GtypKinmuMonth::月日数(int kind) const
{
    Q_ASSERT(kind >= 0 && kind < Nissu::Count);
    return this->*kCountFields[kind];
}

qint16 &GtypKinmuMonth::月日数Ref(int kind)
{
    Q_ASSERT(kind >= 0 && kind < Nissu::Count);
    return this->*kCountFields[kind];
}

qint32 GtypKinmuMonth::週時間値(int week, int kind) const
{
    // week is 週 − 1, so 0 to 5; at() throws outside that.
    const auto &w = 週時間.at(week);
    if (kind == Jikan::休出残業合計)
        return w[Jikan::休出普通残業合計] + w[Jikan::休出深夜残業合計];
    return w.at(kind);
}

void GsubCopyKinmuData(const KinmuDays &source, KinmuDays &destination)
{
    destination = source;
}

bool GfncblnCompareKinmuData(const KinmuDays &a, const KinmuDays &b)
{
    for (size_t i = 0; i < a.size(); ++i) {
        const GtypKinmuDay &x = a[i];
        const GtypKinmuDay &y = b[i];
        // Calculated minutes and 入力未入力フラグ are not compared, but a changed approval is.
        if (x.勤務体系コード != y.勤務体系コード || slotDiffers(x.事由[0], y.事由[0]) ||
            slotDiffers(x.事由[1], y.事由[1]) || x.出勤時刻 != y.出勤時刻 || x.外出時刻 != y.外出時刻 ||
            x.再入時刻 != y.再入時刻 || x.退勤時刻 != y.退勤時刻 || x.承認未承認フラグ != y.承認未承認フラグ)
            return true;
    }
    return false;
}

void GsubClearKinmuData(KinmuDays &days, GtypKinmuMonth &month)
{
    for (GtypKinmuDay &d : days) {
        // 社員番号, 年月度, 週 and 休日区分 are set anew whenever a slot is filled again.
        GtypKinmuDay cleared;
        cleared.社員番号 = d.社員番号;
        cleared.年月度 = d.年月度;
        cleared.週 = d.週;
        cleared.休日区分 = d.休日区分;
        d = std::move(cleared);
    }
    GsubClearKinmuTotal(month);
}

void GsubClearKinmuTotal(GtypKinmuMonth &month)
{
    GtypKinmuMonth cleared;
    cleared.社員番号 = std::move(month.社員番号);
    cleared.年月度 = std::move(month.年月度);
    cleared.締日 = month.締日;
    month = std::move(cleared);
}

bool clearTaiouLink(KinmuDays &days, const QString &date)
{
    for (GtypKinmuDay &d : days)
        for (KinmuJiyu &s : d.事由)
            if (!s.対応出勤日.isEmpty() && s.対応出勤日.left(10) == date) {
                // Only the link goes; the reason and 代休時間 stay in the slot.
                s.対応出勤日.clear();
                return true;
            }
    return false;
}

void KinmuDocument::clear()
{
    // Marking the emptied days as stored keeps changed() false until something is entered.
    GsubClearKinmuData(days, month);
    markStored();
}
