#include "core/input.h"
#include "core/clock.h"
#include "core/session.h"
#include <QLocale>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// A number read exactly from text: value = (negative ? -1 : 1) × mantissa / 10^scale.
struct Decimal
{
    bool found = false;
    bool negative = false;
    qint64 whole = 0;    // the digits before the point
    qint64 fraction = 0; // the digits after it, as an integer
    int scale = 0;       // how many digits after the point
};

constexpr int kMaxFraction = 9;
constexpr qint64 kMaxWhole = 1'000'000'000'000LL;

qint64 pow10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The leading number of a text: blanks, a sign, digits with thousands separators, a point and
// digits; everything after that is ignored.
Decimal leading(const QString &text)
{
    Decimal d;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+'))
        d.negative = text.at(i++) == u'-';
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u',')
            continue;
        if (c < u'0' || c > u'9')
            break;
        d.found = true;
        if (d.whole < kMaxWhole)
            d.whole = d.whole * 10 + (c.unicode() - u'0');
    }
    if (i < n && text.at(i) == u'.') {
        for (++i; i < n && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
            d.found = true;
            if (d.scale < kMaxFraction) {
                d.fraction = d.fraction * 10 + (text.at(i).unicode() - u'0');
                ++d.scale;
            }
        }
    }
    return d;
}

// n / d rounded, n >= 0, d > 0.
qint64 roundHalfUp(qint64 n, qint64 d) { return (2 * n + d) / (2 * d); }
qint64 roundHalfEven(qint64 n, qint64 d)
{
    const qint64 q = n / d, r = n % d;
    if (2 * r > d || (2 * r == d && (q & 1)))
        return q + 1;
    return q;
}

int clampInt(qint64 v)
{
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int decimalsOf(const QString &format)
{
    const qsizetype p = format.indexOf(u'.');
    return p < 0 ? 0 : int(format.size() - p - 1);
}

// scaled / 10^decimals with thousands separators: (123456, 2) → "1,234.56".
QString formatScaled(qint64 scaled, int decimals, bool negative)
{
    const qint64 p = pow10(decimals);
    if (scaled >= 0 && decimals <= 18) {
        // Written backwards into one buffer: every row and total of a sheet shown comes here.
        char16_t buf[48]; // sign, 19 digits, 6 separators, the point, 18 decimals
        int pos = int(std::size(buf));
        qint64 fraction = scaled % p;
        for (int k = 0; k < decimals; ++k, fraction /= 10)
            buf[--pos] = char16_t(u'0' + fraction % 10);
        if (decimals > 0)
            buf[--pos] = u'.';
        qint64 whole = scaled / p;
        for (int digits = 0; digits == 0 || whole > 0; ++digits, whole /= 10) {
            if (digits > 0 && digits % 3 == 0)
                buf[--pos] = u',';
            buf[--pos] = char16_t(u'0' + whole % 10);
        }
        if (negative && scaled != 0)
            buf[--pos] = u'-';
        return QString(reinterpret_cast<const QChar *>(buf + pos), qsizetype(std::size(buf)) - pos);
    }
    QString whole = QString::number(scaled / p);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u',');
    QString s = (negative && scaled != 0 ? QStringLiteral("-") : QString()) + whole;
    if (decimals > 0)
        s += u'.' + QStringLiteral("%1").arg(scaled % p, decimals, 10, QLatin1Char('0'));
    return s;
}

QString hourFormat(int jikanHyoji) { return jikanHyoji == 0 ? QStringLiteral("#,##0.0") : QStringLiteral("#,##0.00"); }

QString minToHour(qint64 minutes, bool blankForZero, int jikanHyoji, int decimals)
{
    const bool negative = minutes < 0;
    const qint64 a = std::abs(minutes);
    // Exact arithmetic: the shown value is rounded once, halves up, to the shown decimals.
    qint64 scaled;
    if (jikanHyoji == 2)
        scaled = roundHalfUp(((a / 60) * 100 + a % 60) * pow10(decimals), 100);
    else
        scaled = roundHalfUp(a * pow10(decimals), 60);
    if (blankForZero && scaled == 0)
        return {};
    return formatScaled(scaled, decimals, negative);
}

} // namespace

QString Input::minToHour(qint64 minutes, bool blankForZero, int jikanHyoji)
{
    return ::minToHour(minutes, blankForZero, jikanHyoji, decimalsOf(hourFormat(jikanHyoji)));
}

QString GfncstrMinToHour(qint64 minutes, bool blankForZero)
{
    const QString format = GstrTimeFormat.isEmpty() ? hourFormat(GintJikanHyoji) : GstrTimeFormat;
    return ::minToHour(minutes, blankForZero, GintJikanHyoji, decimalsOf(format));
}

int Input::hourToMin(const QString &hourText, int jikanHyoji)
{
    const Decimal d = leading(hourText);
    if (!d.found)
        return 0;
    const qint64 p = pow10(d.scale);
    // Beyond this the minutes leave the 32-bit range anyway; the cap keeps the products exact.
    const qint64 whole = std::min<qint64>(d.whole, 100'000'000);
    // The sign is kept apart, so that "-1.30" is the inverse of -90 minutes.
    qint64 minutes;
    if (jikanHyoji == 2)
        minutes = whole * 60 + roundHalfEven(d.fraction * 100, p);
    else
        minutes = roundHalfEven((whole * p + d.fraction) * 60, p);
    return clampInt(d.negative ? -minutes : minutes);
}

int GfnclngHourToMin(const QString &hourText) { return Input::hourToMin(hourText, GintJikanHyoji); }

double Input::leadingNumber(const QString &text)
{
    const Decimal d = leading(text);
    const double v = double(d.whole) + double(d.fraction) / double(pow10(d.scale));
    return d.negative ? -v : v;
}

QString Input::formatNumber(double value, const QString &format)
{
    if (!std::isfinite(value))
        return {};
    const int decimals = std::min(decimalsOf(format), kMaxFraction);
    // Through the decimal text of the value, so that 0.35 rounds as 0.35 and not as the binary
    // number just below it.
    const QString text = QString::number(std::abs(value), 'f', kMaxFraction);
    if (std::abs(value) < double(kMaxWhole) && std::abs(value) * double(pow10(decimals)) < 1e17) {
        const Decimal d = leading(text);
        const qint64 scaled = d.whole * pow10(decimals) + roundHalfUp(d.fraction, pow10(d.scale - decimals));
        return formatScaled(scaled, decimals, value < 0);
    }
    // Beyond 64-bit products: the digits themselves, rounded half up on the first one dropped.
    const qsizetype point = text.indexOf(u'.');
    QString digits = text.left(point) + text.mid(point + 1, decimals);
    if (point + 1 + decimals < text.size() && text.at(point + 1 + decimals) >= u'5') {
        qsizetype i = digits.size() - 1;
        for (; i >= 0 && digits.at(i) == u'9'; --i)
            digits[i] = u'0';
        if (i < 0)
            digits.prepend(u'1');
        else
            digits[i] = QChar(digits.at(i).unicode() + 1);
    }
    QString whole = digits.left(digits.size() - decimals);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u',');
    return (value < 0 ? QStringLiteral("-") : QString()) + whole
           + (decimals > 0 ? u'.' + digits.right(decimals) : QString());
}

QString Input::spinDate(const QString &text, int step, const QDate &today)
{
    const QDate d = parseDate(text);
    return (d.isValid() ? d.addDays(step) : today).toString(QStringLiteral("yyyy/MM/dd"));
}

QString Input::spinKingaku(const QString &text, int step)
{
    const double v = leadingNumber(QString(text).remove(u',')) + 100.0 * step;
    if (v < 0)
        return text;
    return QString::number(v, 'f', v == std::floor(v) ? 0 : 2);
}

QString Input::spinTime(const QString &time, int step, int stepMinutes)
{
    const QString t = GfncstrTimeFormat(time);
    if (t == Input::kNoTime)
        return time;
    const int m = t.left(2).toInt() * 60 + t.mid(3, 2).toInt() + step * stepMinutes;
    const int day = ((m % 1440) + 1440) % 1440;
    return QStringLiteral("%1:%2").arg(day / 60, 2, 10, QLatin1Char('0')).arg(day % 60, 2, 10, QLatin1Char('0'));
}

QString Input::spinHour(const QString &hourText, int step, int stepMinutes, int jikanHyoji)
{
    const int m = std::clamp(hourToMin(hourText, jikanHyoji) + step * stepMinutes, 0, 32767);
    return minToHour(m, false, jikanHyoji);
}
