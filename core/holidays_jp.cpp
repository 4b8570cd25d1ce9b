/*
 * Builds one year's holidays in passes that depend on each other. The fixed days, counted Mondays
 * and computed equinoxes are laid down first, then a substitute is found for each one on a Sunday,
 * then days enclosed by two holidays are added, and a sort puts the whole in date order. Nothing
 * is kept between calls.
 */
#include "core/holidays_jp.h"
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

QDate nthMonday(int year, int month, int n)
{
    const QDate first(year, month, 1);
    // Days from the 1st to the first Monday, 0 when the 1st is one. July 2025 starts on a Tuesday:
    // (1 - 2 + 7) % 7 = 6, so its third Monday is 1 + 6 + 14 = the 21st.
    const int toMonday = (Qt::Monday - first.dayOfWeek() + 7) % 7;
    return first.addDays(toMonday + 7 * (n - 1));
}

// Day of March (vernal) or September (autumnal) on which the equinox falls in Japan; the
// constants hold from 1980 to 2099.
int equinoxDay(int year, double base)
{
    const int since = year - 1980;
    // For March 2024, since is 44: 20.8431 + 10.6565 - 11 = 20.4996, so the 20th.
    return static_cast<int>(std::floor(base + 0.242194 * since - std::floor(since / 4.0)));
}

} // namespace

QList<JapaneseHoliday> japaneseHolidays(int year)
{
    if (year < kFirstHolidayYear || year > kLastHolidayYear)
        return {};

    // The three summer holidays were moved for the games of 2020 (held in 2021).
    QDate umi = nthMonday(year, 7, 3);
    QDate yama(year, 8, 11);
    QDate sports = nthMonday(year, 10, 2);
    if (year == 2020) {
        umi = QDate(2020, 7, 23);
        sports = QDate(2020, 7, 24);
        yama = QDate(2020, 8, 10);
    } else if (year == 2021) {
        umi = QDate(2021, 7, 22);
        sports = QDate(2021, 7, 23);
        yama = QDate(2021, 8, 8);
    }

    QList<JapaneseHoliday> days = {
        {QDate(year, 1, 1), QStringLiteral("元日")},
        {nthMonday(year, 1, 2), QStringLiteral("成人の日")},
        {QDate(year, 2, 11), QStringLiteral("建国記念の日")},
        {QDate(year, 2, 23), QStringLiteral("天皇誕生日")},
        {QDate(year, 3, equinoxDay(year, 20.8431)), QStringLiteral("春分の日")},
        {QDate(year, 4, 29), QStringLiteral("昭和の日")},
        {QDate(year, 5, 3), QStringLiteral("憲法記念日")},
        {QDate(year, 5, 4), QStringLiteral("みどりの日")},
        {QDate(year, 5, 5), QStringLiteral("こどもの日")},
        {umi, QStringLiteral("海の日")},
        {yama, QStringLiteral("山の日")},
        {nthMonday(year, 9, 3), QStringLiteral("敬老の日")},
        {QDate(year, 9, equinoxDay(year, 23.2488)), QStringLiteral("秋分の日")},
        {sports, QStringLiteral("スポーツの日")},
        {QDate(year, 11, 3), QStringLiteral("文化の日")},
        {QDate(year, 11, 23), QStringLiteral("勤労感謝の日")},
    };

    // Only the holidays themselves count as neighbours of a citizens' holiday; the days the
    // two rules below add do not.
    QSet<QDate> proper;
    for (const JapaneseHoliday &h : days)
        proper.insert(h.date);
    QSet<QDate> taken = proper;

    QList<JapaneseHoliday> added;
    for (const JapaneseHoliday &h : days) {
        if (h.date.dayOfWeek() != Qt::Sunday)
            continue;
        QDate d = h.date.addDays(1);
        // The substitute moves past days already taken: for Sunday 2026/05/03 the 4th and 5th are
        // holidays, so it lands on the 6th.
        while (taken.contains(d))
            d = d.addDays(1);
        taken.insert(d);
        added.push_back({d, QStringLiteral("振替休日")});
    }
    // Stopping at December 30 keeps both neighbours inside the year. In 2026, September 22 lies
    // between the 21st and the 23rd and is added.
    for (QDate d(year, 1, 2); d < QDate(year, 12, 31); d = d.addDays(1)) {
        if (!taken.contains(d) && proper.contains(d.addDays(-1)) && proper.contains(d.addDays(1))) {
            taken.insert(d);
            added.push_back({d, QStringLiteral("国民の休日")});
        }
    }

    days += added;
    // Needed even without added days, as the moved summer dates of 2020 and 2021 stand out of
    // order in the list.
    std::sort(days.begin(), days.end(),
              [](const JapaneseHoliday &a, const JapaneseHoliday &b) { return a.date < b.date; });
    return days;
}
