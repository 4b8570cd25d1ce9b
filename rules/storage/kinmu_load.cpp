#include "core/session.h"
#include "rules/kinmu_tables.h"
#include "rules/storage/kinmu_storage.h"

namespace {

// Reason slot from its stored code, detail, linked day and minutes; names from the reason table.
void fillJiyu(KinmuJiyu &j, const ResultTable &t, int firstColumn, int r)
{
    j.事由コード = t.text(firstColumn, r);
    j.事由区分 = j.事由コード.left(1);
    GsubGetJiyuName(j.事由コード, j.事由名称, j.事由略称);
    j.事由詳細コード = t.text(firstColumn + 1, r);
    if (!j.事由詳細コード.isEmpty())
        GsubGetJiyuName(j.事由コード, j.事由詳細名称, j.事由詳細略称, j.事由詳細コード);
    j.対応出勤日 = t.text(firstColumn + 2, r);
    j.代休時間 = qint16(t.integer(firstColumn + 3, r));
}

// One 勤務表日別 row (columns by position) into a day record. 日IDX, 所定勤務時間 and the three
// summed holiday-work columns are formed when written and not read back.
void fillDay(GtypKinmuDay &d, const ResultTable &t, int r)
{
    auto i16 = [&](int f) { return qint16(t.integer(f, r)); };
    d.社員番号 = t.text(1, r);
    d.年月度 = t.text(2, r);
    d.週 = i16(3);
    d.日 = t.text(5, r);
    d.曜日 = t.text(6, r);
    d.曜日色インデックス = i16(7);
    d.休日区分 = i16(8);
    d.勤務体系コード = t.text(9, r);
    fillJiyu(d.事由[0], t, 10, r);
    fillJiyu(d.事由[1], t, 14, r);
    d.出勤時刻 = t.text(18, r);
    d.外出時刻 = t.text(19, r);
    d.再入時刻 = t.text(20, r);
    d.退勤時刻 = t.text(21, r);
    d.勤務時間 = i16(23);
    d.通常勤務時間 = i16(24);
    d.残業時間 = i16(25);
    d.普通残業時間 = i16(26);
    d.深休残業時間 = i16(27);
    d.平日深夜残業時間 = i16(28);
    d.所定休出普通残業時間 = i16(29);
    d.法定休出普通残業時間 = i16(30);
    d.所定休出深夜残業時間 = i16(31);
    d.法定休出深夜残業時間 = i16(32);
    d.遅刻時間 = i16(36);
    d.早退時間 = i16(37);
    d.外出時間 = i16(38);
    d.入力未入力フラグ = i16(39);
    d.承認未承認フラグ = i16(40);
}

} // namespace

int GfnclngGetKinmuHyo(const QString &shainBng, const QString &nengetsudo, int shimebi,
                       const QString &kyujitsuPtnCd, KinmuDays &days, GtypKinmuMonth &month,
                       const KyujitsuKinds &kinds, const QString &heijitsuTaikeiCd,
                       const QString &kyujitsuTaikeiCd)
{
    GsubClearKinmuData(days, month);
    if (!shainBng.isEmpty()) {
        ResultTable t;
        const int n = GobjCADO ? GobjCADO->GfnclngGetData(QStringLiteral("select * from 勤務表日別 where 会社コード = ? and "
                                                                         "社員番号 = ? and 年月度 = ? order by 日IDX"),
                                                          {GstrKaishaCd, shainBng, nengetsudo}, t)
                               : -1;
        if (n != 0) {
            month.社員番号 = shainBng;
            month.年月度 = nengetsudo;
            month.締日 = qint16(shimebi);
            if (n < 0)
                return 0;
            const int rows = std::min(n, int(days.size()));
            for (int r = 0; r < rows; ++r)
                fillDay(days[r], t, r);
            return rows;
        }
    }
    // Never stored: a fresh calendar, stored only when the screen stores the month.
    return GfnclngMakeKinmuCalendar(shainBng, nengetsudo, shimebi, kyujitsuPtnCd, days, month, kinds,
                                    heijitsuTaikeiCd, kyujitsuTaikeiCd);
}
