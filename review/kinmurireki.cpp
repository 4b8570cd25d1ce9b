/*
 * Loads one employee's stored month totals with a single query and formats them for display and
 * export. read() first lays out a zeroed slot per month of the range, then fills the slots the
 * query has rows for and sums them; cell(), total() and source() only format that result. The item
 * table ties it together, since an item's position there is also its index in the values, in the
 * totals and in the selected columns.
 */
#include "review/kinmurireki.h"
#include "core/input.h"
#include "core/period.h"
#include "core/session.h"
#include <QHash>
#include <QLocale>

namespace KinmuRireki {

// The order is a contract: entries 0..10 must be the durations and entry 11 所定出勤日数, or kDurations
// and kShoteiItem point at the wrong items.
const std::array<Item, kItems> &items()
{
    static const std::array<Item, kItems> list{{
        {"lblTtlShoteiKinmu", "　所定勤務合計", "lblSumShoteiKinmu", "lblTotalSumShoteiKinmu", "所定勤務合計"},
        {"lblTtlKinmuTime", "　勤務時間合計", "lblSumKinmuTime", "lblTotalSumKinmuTime", "勤務時間合計"},
        {"lblTtlTujyoKinmu", "　通常勤務合計", "lblSumTujyoKinmu", "lblTotalSumTujyoKinmu", "通常勤務合計"},
        {"lblTtlZangyoKinmu", "　残業時間合計", "lblSumZangyoKinmu", "lblTotalSumZangyoKinmu", "残業時間合計"},
        {"lblTtlFutuZangyoKinmu", "     普通残業合計", "lblSumFutuZangyoKinmu", "lblTotalSumFutuZangyoKinmu", "普通残業合計"},
        {"lblTtlSinKyuZangyoKinmu", "     深休残業合計", "lblSumSinKyuZangyoKinmu", "lblTotalSumSinKyuZangyoKinmu",
         "深休残業合計"},
        {"lblTtlSinyaKinmu", "        平日深夜残業", "lblSumSinyaKinmu", "lblTotalSumSinyaKinmu", "平日深夜残業合計"},
        {"lblTtlHlyFutuZangyoKinmu", "        休出普通残業", "lblSumHlyFutuZangyoKinmu", "lblTotalSumHlyFutuZangyoKinmu",
         "休出普通残業合計"},
        {"lblTtlHlySinyaKinmu", "        休出深夜残業", "lblSumHlySinyaKinmu", "lblTotalSumHlySinyaKinmu", "休出深夜残業合計"},
        {"lblTtlTikokuTime", "　遅刻時間合計", "lblSumTikokuTime", "lblTotalSumTikokuTime", "遅刻時間合計"},
        {"lblTtlSoutaiTime", "　早退時間合計", "lblSumSoutaiTime", "lblTotalSumSoutaiTime", "早退時間合計"},
        {"lblTtlShotei", "　所定日数", "lblShotei", "lblTotalShotei", "所定出勤日数"},
        {"lblTtlShukkin", "　出勤日数", "lblShukkin", "lblTotalShukkin", "出勤日数"},
        {"lblTtlYuukyu", "　有休日数", "lblYuukyu", "lblTotalYuukyu", "有休日数"},
        {"lblTtlYuukyuGozen", "　午前半有休日数", "lblYuukyuGozen", "lblTotalYuukyuGozen", "午前半有休日数"},
        {"lblTtlYuukyuGogo", "　午後半有休日数", "lblYuukyuGogo", "lblTotalYuukyuGogo", "午後半有休日数"},
        {"lblTtlKekkin", "　欠勤日数", "lblKekkin", "lblTotalKekkin", "欠勤日数"},
        {"lblTtlDaikyu", "　代休日数", "lblDaikyu", "lblTotalDaikyu", "代休日数"},
        {"lblTtlDaikyuGozen", "　午前半代休日数", "lblDaikyuGozen", "lblTotalDaikyuGozen", "午前半代休日数"},
        {"lblTtlDaikyuGogo", "　午後半代休日数", "lblDaikyuGogo", "lblTotalDaikyuGogo", "午後半代休日数"},
        {"lblTtlTokkyu", "　特休日数", "lblTokkyu", "lblTotalTokkyu", "特別休暇日数"},
        {"lblTtlKyushutu", "　休出日数", "lblKyushutu", "lblTotalKyushutu", "休出日数"},
        {"lblTtlFurikyu", "　振休日数", "lblFurikyu", "lblTotalFurikyu", "振替休日日数"},
        {"lblTtlFurishutu", "　振出日数", "lblFuriShutu", "lblTotalFurishutu", "振替出勤日数"},
        {"lblTtlTikoku", "　遅刻回数", "lblTikoku", "lblTotalTikoku", "遅刻回数"},
        {"lblTtlSoutai", "　早退回数", "lblSoutai", "lblTotalSoutai", "早退回数"},
        {"lblTtlMinyuu", "　未入力日数", "lblMinyuu", "lblTotalMinyuu", "未入力日数"},
        {"lblTtlMishonin", "　未承認日数", "lblMishonin", "lblTotalMishonin", "未承認日数"},
    }};
    return list;
}

// read() gets the key back by removing the slash, so a change of separator has to be made there
// too.
QString monthLabel(const QString &nengetsudo) { return nengetsudo.left(4) + u'/' + nengetsudo.mid(4); }

namespace {

// The fixed locale groups with commas whatever the system's settings: 1234 gives "1,234".
QString countText(qint64 n) { return QLocale(QLocale::English).toString(n); } // "#,##0"

} // namespace

QString History::cell(int item, int pos) const
{
    if (pos < 0 || pos >= values.size() || item < 0 || item >= kItems)
        return {};
    const auto &v = values.at(pos);
    // The test is on the month's prescribed days, not on the item asked for. A month with 0
    // prescribed days and 480 minutes worked shows blank, yet its 480 minutes are in total().
    if (v[kShoteiItem] < 1)
        return {};
    return item < kDurations ? GfncstrMinToHour(int(v[item]), false) : QString::number(v[item]);
}

// Months that cell() leaves blank are included, and an empty range gives zeros. Counts are grouped
// here, unlike in the cells.
QString History::total(int item) const
{
    if (item < 0 || item >= kItems)
        return {};
    return item < kDurations ? GfncstrMinToHour(int(totals[item]), false) : countText(totals[item]);
}

History read(const QString &shainBng, const QString &from, const QString &to, const QString &nowKey)
{
    History h;
    // Keys compare correctly as text because the month is padded with a blank, which sorts before
    // the digits: "2010 9" comes before "201010".
    if (from.isEmpty() || to.isEmpty() || from > to)
        return h;
    // The break is the only way out. From "201011" to "2011 2" the loop adds four labels and stops
    // at "2011 3".
    for (Period::YM ym = Period::parseKey(from);; ym = Period::addMonths(ym, 1)) {
        const QString key = Period::key(ym.year, ym.month);
        if (key > to)
            break;
        // Taken before the label is appended, so the current size is the position this month is
        // about to get.
        if (key == nowKey)
            h.nowIdx = int(h.labels.size());
        h.labels << monthLabel(key);
    }
    h.values.resize(h.labels.size());
    for (auto &v : h.values)
        v.fill(0);
    // The labels and zeros are still returned, and readOk stays true because no query was tried.
    if (!GobjCADO || shainBng.isEmpty())
        return h;

    // The select list follows the item table after 年月度, so item i is result column i + 1.
    QStringList cols;
    for (const Item &i : items())
        cols << QString::fromUtf8(i.column);
    ResultTable t;
    const int n = GobjCADO->GfnclngGetData(
        QStringLiteral("select 年月度, %1 from 勤務表月度別 where 会社コード = ? and 社員番号 = ? and 年月度 >= ? and 年月度 <= ?")
            .arg(cols.join(QStringLiteral(", "))),
        {GstrKaishaCd, shainBng, from, to}, t);
    // With n negative the loop below does not run and every month stays zero; only readOk tells
    // this from an employee without stored months.
    if (n < 0)
        h.readOk = false;
    QHash<QString, int> rowOf;
    // Should a month come back twice, its first row counts and the others are ignored.
    for (int r = 0; r < n; ++r)
        if (!rowOf.contains(t.text(0, r)))
            rowOf.insert(t.text(0, r), r);
    for (int p = 0; p < h.labels.size(); ++p) {
        // Works on a copy, as remove() changes the string in place: "2010/ 4" becomes the key
        // "2010 4" again.
        const auto it = rowOf.constFind(QString(h.labels.at(p)).remove(u'/'));
        if (it == rowOf.cend())
            continue;
        for (int i = 0; i < kItems; ++i) {
            const qint64 v = t(i + 1, *it).toLongLong();
            h.values[p][i] = v;
            h.totals[i] += v;
        }
    }
    return h;
}

Source source(const History &h, const QString &yearFrom, const QString &monthFrom, const QString &yearTo,
              const QString &monthTo, const QStringList &shozoku)
{
    Source s;
    s.title = yearFrom + QStringLiteral("年") + monthFrom + QStringLiteral("月度～") + yearTo + QStringLiteral("年") + monthTo
              + QStringLiteral("月度　勤務表履歴");
    s.shozoku = shozoku;
    // The table is turned on its side: the outer index is the item plus one, the inner one the
    // month.
    s.kinmu.resize(kItems + 1);
    for (int p = 0; p < h.labels.size(); ++p) {
        s.kinmu[0] << h.labels.at(p);
        const bool shown = h.values.at(p)[kShoteiItem] >= 1;
        for (int i = 0; i < kItems; ++i) {
            // A month that is not shown still adds a null cell, which keeps later months under
            // their labels.
            QVariant v;
            if (shown)
                v = i < kDurations ? QVariant(GfncstrMinToHour(int(h.values.at(p)[i]), false)) : QVariant(h.values.at(p)[i]);
            s.kinmu[i + 1] << v;
        }
    }
    // This caption takes row 0, so total row i + 1 lines up with kinmu row i + 1.
    s.total << QStringLiteral("合計時間");
    for (int i = 0; i < kItems; ++i)
        s.total << h.total(i);
    return s;
}

} // namespace KinmuRireki
