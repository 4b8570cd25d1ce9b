/*
 * Converts between dates, month keys, closing-day periods and fiscal years or halves. The
 * functions in Period take everything as arguments, while the global ones wrap them and supply the
 * session's GintNendoMatsu where the fiscal year matters. Most day arithmetic rests on one rule: a
 * day number above the closing day belongs to the calendar month before the key's month. Date
 * texts are built from GfncstrSpace2, so their parts keep the blank-padded form of the keys.
 */
#include "core/period.h"
#include "core/session.h"

bool GblnComboSet = false;

namespace Period
{

QString key(int year, int month)
{
    return QString::number(year).rightJustified(4, u'0') + GfncstrSpace2(month);
}

YM parseKey(const QString &nengetsudo)
{
    return {nengetsudo.left(4).toInt(), nengetsudo.mid(4, 2).trimmed().toInt()};
}

YM addMonths(YM ym, int months)
{
    // Counts months from zero so that division carries the year: 2010/1 minus one month is 24120 -
    // 1 = 24119, which gives year 2009 and month 11 + 1 = 12.
    const int n = ym.year * 12 + (ym.month - 1) + months;
    return {n / 12, n % 12 + 1};
}

QDate shimeDate(const QString &nengetsudo, int shimebi)
{
    const YM ym = parseKey(nengetsudo);
    const QDate first(ym.year, ym.month, 1);
    if (!first.isValid())
        return {};
    // A closing day beyond the month's end becomes its last day: 31 in "2010 2" gives the 28th.
    return QDate(ym.year, ym.month, std::min(shimebi, first.daysInMonth()));
}

QDate startDate(const QString &nengetsudo, int shimebi)
{
    // A month-end period starts on the 1st of its own month; stepping back from the closing date
    // would be wrong after a short month.
    if (shimebi >= 31) {
        const YM ym = parseKey(nengetsudo);
        return QDate(ym.year, ym.month, 1);
    }
    const QDate close = shimeDate(nengetsudo, shimebi);
    // Closing day 20 of "2010 4": 20 April, back to 20 March, then 21 March.
    return close.isValid() ? close.addMonths(-1).addDays(1) : QDate();
}

bool isKey(const QString &nengetsudo)
{
    const qsizetype n = nengetsudo.size();
    if (n != 5 && n != 6)
        return false;
    for (int i = 0; i < 4; ++i)
        if (!nengetsudo[i].isDigit())
            return false;
    const QString m = nengetsudo.mid(4);
    const QChar last = m.back();
    // A one-digit month may stand bare or behind a blank, so "20104" and "2010 4" pass, but
    // "201004" fails because a two-digit month has to start with 1.
    const bool month = m.size() == 1 || m[0] == u' ' ? last >= u'1' && last <= u'9'
                                                      : m[0] == u'1' && last >= u'0' && last <= u'2';
    return month && nengetsudo.left(4).toInt() >= 1;
}

int nendo(const QString &nengetsudo, int nendoMatsu)
{
    if (!isKey(nengetsudo))
        return 0;
    const YM ym = parseKey(nengetsudo);
    // With year end 3, "2010 3" still belongs to 2009 and "2010 4" opens 2010. Year end 12 makes
    // the fiscal year the calendar year.
    return (nendoMatsu < 12 && ym.month <= nendoMatsu) ? ym.year - 1 : ym.year;
}

static int firstMonthShift(int nendoMatsu)
{
    return nendoMatsu < 12 ? nendoMatsu : 0;
}

QString nendoMonth(int nendoYear, int i, int nendoMatsu)
{
    // Year end 3, fiscal year 2010: i = 0 gives s = 3, April 2010; i = 9 gives s = 12, January
    // 2011.
    const int s = firstMonthShift(nendoMatsu) + i;
    return key(nendoYear + s / 12, s % 12 + 1);
}

QString nendoKi(const QString &nengetsudo, int nendoMatsu)
{
    const YM ym = parseKey(nengetsudo);
    // The remainder of a negative number is negative in C++, hence the added 12. "2010 2" with
    // year end 3 gives -2, then 10, so it falls in the second half: "20091".
    const int i = ((ym.month - 1 - firstMonthShift(nendoMatsu)) % 12 + 12) % 12;
    return QString::number(nendo(nengetsudo, nendoMatsu)).rightJustified(4, u'0') + (i < 6 ? u'0' : u'1');
}

ComboPos stepForward(int yearPos, int yearCount, int monthPos, int monthCount)
{
    ComboPos p{yearPos, monthPos, false};
    // Only the last month of the last year stops the step; the last month of an earlier year moves
    // on to the next year's first month.
    if (yearPos >= yearCount - 1 && monthPos >= monthCount - 1)
        return p;
    if (monthPos < monthCount - 1) {
        p.month = monthPos + 1;
    } else {
        p.year = yearPos + 1;
        p.yearChanged = true;
        p.month = 0;
    }
    return p;
}

ComboPos stepBack(int yearPos, int yearCount, int monthPos, int monthCount)
{
    // Going back ends at position 0, so the number of years plays no part.
    Q_UNUSED(yearCount);
    ComboPos p{yearPos, monthPos, false};
    if (yearPos <= 0 && monthPos <= 0)
        return p;
    if (monthPos > 0) {
        p.month = monthPos - 1;
    } else {
        p.year = yearPos - 1;
        p.yearChanged = true;
        p.month = monthCount - 1;
    }
    return p;
}

RirekiRange rirekiRange(const QString &nengetsudo, const QString &kikan, bool startYearAtFirst)
{
    RirekiRange r;
    const YM ym = parseKey(nengetsudo);
    const QString month2 = nengetsudo.mid(4, 2);
    const int n = kikan.trimmed().toInt();
    // Comparing as text works because both are two characters wide and a blank sorts before a
    // digit, so " 4" < "12" holds as it does for the numbers.
    if (month2 < kikan) { // the range starts in the year before
        if (startYearAtFirst) {
            r.startYearKept = true;
        } else {
            r.startYear = QString::number(ym.year - 1);
            // Both ends count as part of the range: 12 months ending in April start at 4 - 12 + 13
            // = 5, May of the year before.
            r.startMonth = GfncstrSpace2(ym.month - n + 13);
        }
    } else {
        r.startYear = QString::number(ym.year);
        r.startMonth = GfncstrSpace2(ym.month - n + 1);
    }
    r.endYear = QString::number(ym.year);
    r.endMonth = month2;
    return r;
}

} // namespace Period

using Period::parseKey;
using Period::YM;

QString GfncstrSpace2(int n)
{
    return n > 9 ? QString::number(n) : u' ' + QString::number(n);
}

QString GfncvarGetNengetsudo(int shimebi, int year, int month, int day)
{
    // Days after the closing day count towards the next month: with closing day 20, 25 December
    // 2010 gives "2011 1". Closing day 31 never moves the month.
    if (day > shimebi) {
        if (month == 12) {
            month = 1;
            ++year;
        } else {
            ++month;
        }
    }
    return Period::key(year, month);
}

QString GfncvarShimeDateFromYM(const QString &nengetsudo, int shimebi)
{
    const QString head = nengetsudo.left(4) + u'/' + nengetsudo.mid(4, 2) + u'/';
    int day = shimebi;
    if (shimebi == 31) {
        const YM ym = parseKey(nengetsudo);
        // Month end: lower the day until the date exists (a malformed key stops at the 28th).
        while (day > 28 && !QDate(ym.year, ym.month, day).isValid())
            --day;
    }
    return head + QString::number(day);
}

void GsubGetYearMonth(const QString &nengetsudo, int shimebi, int day, int &year, int &month)
{
    YM ym = parseKey(nengetsudo);
    // Closing day 20, key "2010 4": day 25 is 25 March, day 5 is 5 April.
    if (day > shimebi)
        ym = Period::addMonths(ym, -1);
    year = ym.year;
    month = ym.month;
}

void GsubGetYMDStr(const QString &nengetsudo, int shimebi, int day, QString &yearText, QString &monthText,
                   QString &dayText)
{
    int y = 0, m = 0;
    GsubGetYearMonth(nengetsudo, shimebi, day, y, m);
    yearText = QString::number(y).rightJustified(4, u'0');
    monthText = GfncstrSpace2(m);
    dayText = GfncstrSpace2(day);
}

QString dayDate(const QString &nengetsudo, int shimebi, int day)
{
    QString y, m, d;
    GsubGetYMDStr(nengetsudo, shimebi, day, y, m, d);
    return y + u'/' + m + u'/' + d;
}

QString GfncvarStartDateFromYM(const QString &nengetsudo, int shimebi)
{
    // The day after the closing day exceeds it, so dayDate puts it in the previous month; month
    // end starts on day 1 of the key's own month.
    return dayDate(nengetsudo, shimebi, shimebi == 31 ? 1 : shimebi + 1);
}

QString GfncvarShimeDateFromDate(const QDate &date, int shimebi)
{
    if (!date.isValid())
        return {};
    return GfncvarShimeDateFromYM(GfncvarGetNengetsudo(shimebi, date.year(), date.month(), date.day()), shimebi);
}

QString GfncvarShimeDateFromDate(const QString &dateText, int shimebi)
{
    const QStringList parts = dateText.split(u'/');
    if (parts.size() != 3)
        return {};
    bool okY = false, okM = false, okD = false;
    const int y = parts[0].trimmed().toInt(&okY);
    const int m = parts[1].trimmed().toInt(&okM);
    const int d = parts[2].trimmed().toInt(&okD);
    // toInt gives 0 for unreadable text, so the flags tell that apart from a number. A date that
    // does not exist is turned away by the QDate overload.
    if (!okY || !okM || !okD)
        return {};
    return GfncvarShimeDateFromDate(QDate(y, m, d), shimebi);
}

int GfncintGetDayIndex(const QString &nengetsudo, int shimebi, const QString &dayText)
{
    const int day = dayText.trimmed().toInt();
    int fy = 0, fm = 0, y = 0, m = 0;
    QDate first;
    if (shimebi == 31) {
        const YM ym = parseKey(nengetsudo);
        first = QDate(ym.year, ym.month, 1);
        y = ym.year;
        m = ym.month;
    } else {
        GsubGetYearMonth(nengetsudo, shimebi, shimebi + 1, fy, fm);
        // Adding the closing day to the 1st gives the day after it: 1 March + 20 days is 21 March.
        // Day 25 then has index 4, and day 20, in April, index 30.
        first = QDate(fy, fm, 1).addDays(shimebi);
        GsubGetYearMonth(nengetsudo, shimebi, day, y, m);
    }
    // Day 31 of a 30-day month is the 1st of the next one.
    const QDate date = QDate(y, m, 1).addDays(day - 1);
    return int(first.daysTo(date));
}

int GfnclngMonthDiff(const QDate &from, const QDate &to)
{
    int months = (to.year() * 12 + to.month()) - (from.year() * 12 + from.month());
    // A month counts only once its day is reached: 20 January to 19 March is one month.
    if (from.day() > to.day())
        --months;
    return months;
}

int GfncintGetNendo(const QString &nengetsudo)
{
    return Period::nendo(nengetsudo, GintNendoMatsu);
}

QString GfncstrGetNendoKi(const QString &nengetsudo)
{
    return Period::nendoKi(nengetsudo, GintNendoMatsu);
}

static int kiFirstMonth(const QString &nendoKi)
{
    // Anything but "1" in the fifth place counts as the first half.
    return nendoKi.mid(4, 1) == u"1" ? 6 : 0;
}

QString GfncstrGetKiStart(const QString &nendoKi)
{
    return Period::nendoMonth(nendoKi.left(4).toInt(), kiFirstMonth(nendoKi), GintNendoMatsu);
}

QString GfncstrGetKiEnd(const QString &nendoKi)
{
    // "20101" with year end 3 ends at index 6 + 5 = 11, March 2011.
    return Period::nendoMonth(nendoKi.left(4).toInt(), kiFirstMonth(nendoKi) + 5, GintNendoMatsu);
}

void GsubGetNendoNengetsu(const QString &nendoKi, QStringList &keys)
{
    if (keys.isEmpty())
        keys = QStringList(6, QString());
    const int y = nendoKi.left(4).toInt();
    const int first = kiFirstMonth(nendoKi);
    // Indexes past 11 are carried into the next fiscal year by nendoMonth.
    for (int j = 0; j < keys.size(); ++j)
        keys[j] = Period::nendoMonth(y, first + j, GintNendoMatsu);
}
