/*
 * Turns what is typed or pasted into text a field can hold, and dates and times into their display
 * forms. One verdict per character and field kind is the base of the key filter, the code check
 * and the cleaning of whole texts, so a change to it reaches all three. Times, dates and numbers
 * are checked by their own patterns instead. The functions keep no state between calls; results
 * come back as values or through the caller's arguments.
 */
#include "core/input.h"
#include "core/schedule.h"
#include <QRegularExpression>

namespace {
// ASCII digits only; QChar::isDigit would also take full-width ones such as "１".
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isDigit(int c) { return c >= '0' && c <= '9'; }
} // namespace

Input::KeyVerdict Input::keyVerdict(int keyAscii, int kind)
{
    // Tested before the kind, so that Enter and Backspace keep working in every field.
    if (keyAscii == 13 || keyAscii == 8)
        return KeyVerdict::Pass;
    const auto passIf = [](bool ok) { return ok ? KeyVerdict::Pass : KeyVerdict::Drop; };
    const bool digit = isDigit(keyAscii);
    switch (kind) {
    case KeyKind::Numeric:
        if (keyAscii == '*')
            return KeyVerdict::Thousand;
        return passIf(digit);
    case KeyKind::Decimal:
        return passIf(digit || keyAscii == '.');
    case KeyKind::Date:
    case KeyKind::Date2:
        return passIf(digit || keyAscii == '/');
    case KeyKind::Digits:
        return passIf(digit);
    case KeyKind::Code:
        return passIf(digit || (keyAscii >= 'A' && keyAscii <= 'Z') || (keyAscii >= 'a' && keyAscii <= 'z'));
    case KeyKind::Time:
        return passIf(digit || keyAscii == ':');
    case KeyKind::Telephone:
        return passIf(digit || keyAscii == '-');
    // Kind 0 and any number not listed are unfiltered.
    default:
        return KeyVerdict::Pass;
    }
}

// The empty code is accepted, so a field that must be filled needs its own check.
bool Input::isCode(const QString &code, int maxLength)
{
    if (code.size() > maxLength)
        return false;
    for (QChar c : code)
        if (c.unicode() > 0x7F || keyVerdict(c.unicode(), KeyKind::Code) != KeyVerdict::Pass)
            return false;
    return true;
}

QString Input::typedText(const QString &text, int kind, bool *dropped)
{
    QString out;
    bool left = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        // Enter and Backspace pass as keys, never as characters of a text.
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0)) {
            left = true;
            continue;
        }
        // A pair goes in whole; half of one is no character at all.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // The high half alone decides for the pair. It is no digit, letter or sign of the
            // filtered kinds, so a pair passes only where the kind is unfiltered.
            if (keyVerdict(u, kind) == KeyVerdict::Pass) {
                out += c;
                out += text.at(++i);
            } else {
                left = true;
                // Skips the low half too, which the next turn would otherwise meet as a broken
                // one.
                ++i;
            }
            continue;
        }
        if (c.isSurrogate()) {
            left = true;
            continue;
        }
        switch (keyVerdict(u, kind)) {
        case KeyVerdict::Pass: out += c; break;
        // Not counted as left out: "5*" of kind 1 gives "5000" with `dropped` false.
        case KeyVerdict::Thousand: out += QStringLiteral("000"); break;
        case KeyVerdict::Drop: left = true; break;
        }
    }
    if (dropped)
        *dropped = left;
    return out;
}

QString Input::oneLine(const QString &clipboard, bool *several)
{
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]"));
    QString line = clipboard;
    // Matching from the last position tests just the final character, so "\r\n" takes two turns.
    // "A\r\nB\r\n" becomes "A\r\nB", and `several` is then true.
    while (!line.isEmpty() && breaks.match(line, line.size() - 1).hasMatch())
        line.chop(1);
    if (several)
        *several = line.contains(breaks);
    return line;
}

QString Input::leftChars(const QString &text, qsizetype length)
{
    if (length <= 0)
        return {};
    if (length >= text.size())
        return text;
    // Here length lies between 1 and size - 1, so both positions exist. For "a" plus a pair and
    // length 2, the cut would fall inside the pair, and "a" is returned.
    return text.left(text.at(length).isLowSurrogate() && text.at(length - 1).isHighSurrogate() ? length - 1 : length);
}

void GsubKeyAsciiCheck(int &keyAscii, int kind)
{
    if (Input::keyVerdict(keyAscii, kind) != Input::KeyVerdict::Pass)
        keyAscii = 0;
}

QString GfncstrTimeFormat(const QString &text)
{
    if (text.size() == 5 && text.at(2) == u':') {
        const QChar c1 = text.at(0), c2 = text.at(1);
        const QStringView mm = QStringView(text).mid(3, 2);
        if (mm == u"__") {
            // Only the hours typed: the minutes are taken as zero.
            if (c1 == u'_' && isDigit(c2))
                return QStringLiteral("0") + c2 + QStringLiteral(":00");
            if (isDigit(c1) && isDigit(c2)) {
                // With the minutes blank, hours from 24 up are not wrapped as below: "25:__" gives
                // "00:00".
                const int hh = text.left(2).toInt();
                return hh < 24 ? text.left(2) + QStringLiteral(":00") : QStringLiteral("00:00");
            }
        } else if (isDigit(c1) && isDigit(c2) && isDigit(mm.at(0)) && isDigit(mm.at(1))) {
            // Hours past midnight (up to 47) are brought back into the day; minutes of 60 or more
            // are dropped.
            int hh = text.left(2).toInt();
            QString minutes = mm.toString();
            // From 48 hours the minutes go as well: "48:15" gives "00:00".
            if (hh >= 48) {
                hh = 0;
                minutes = QStringLiteral("00");
            } else if (hh >= 24) {
                hh -= 24;
            }
            // Independent of the hour, which stays as brought back above: "25:75" gives "01:00".
            if (mm.toInt() >= 60)
                minutes = QStringLiteral("00");
            return QStringLiteral("%1:%2").arg(hh, 2, 10, QLatin1Char('0')).arg(minutes);
        }
    }
    return Input::kNoTime;
}

QDate Input::parseDate(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{4})(?:/ ?(\\d{1,2})/ ?(\\d{1,2})|-(\\d{1,2})-(\\d{1,2}))\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return {};
    // Groups 2 and 3 belong to the slash form, 4 and 5 to the hyphen form; a group that took no
    // part has length 0. QDate itself turns a day such as 2010/02/30 into an invalid date.
    const bool slash = m.capturedLength(2) > 0;
    return QDate(m.captured(1).toInt(), m.captured(slash ? 2 : 4).toInt(), m.captured(slash ? 3 : 5).toInt());
}

QString Input::dateFormat(const QString &text)
{
    if (!GfncblnDateCheck(text))
        return {};
    const QDate d = parseDate(text);
    // A text that passes the check but that parseDate cannot read still gives the empty text.
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

Input::MoveButtons Input::moveButtons(int &current, int last)
{
    // No record or one: nothing to move to.
    if (last <= 0)
        return {false, false};
    if (current == 0)
        return {false, true};
    if (current < last)
        return {true, true};
    // Reached when current is at or above last; with last 4, an index of 7 is written back to the
    // caller as 4.
    current = last;
    return {true, false};
}

QString Input::youbi(const QDate &d)
{
    static const char16_t names[] = u"月火水木金土日";
    // Must come before the look-up: dayOfWeek() is 1 for Monday to 7 for Sunday, but 0 for an
    // invalid date, which would index before the array.
    if (!d.isValid())
        return {};
    return QString(QChar(names[d.dayOfWeek() - 1]));
}

QString Input::clockText(const QDateTime &t)
{
    // The weekday comes from youbi, so it does not depend on a locale's day names.
    return t.toString(QStringLiteral("yyyy/MM/dd")) + u'(' + youbi(t.date()) + QStringLiteral(") ")
           + t.toString(QStringLiteral("HH:mm"));
}

bool Input::numTextAccepted(const QString &text, int intDigits, int decDigits)
{
    if (text.isEmpty())
        return true;
    // What the numeric fields take as a number: optional blanks around, an optional sign, digits
    // with thousands separators, one point and its digits; at least one digit.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(?:[\\d,]*\\d[\\d,]*\\.?\\d*|\\.\\d+)\\s*$"));
    // A lone "." is no number yet but is kept, so that typing can go on to ".5". A lone sign is
    // refused.
    if (!number.match(text).hasMatch())
        return text == QStringLiteral(".");
    // Characters are counted, not digits, so a sign or separator uses up a place: "-12" needs
    // intDigits 3.
    const int len = int(text.size());
    const int point = int(text.indexOf(u'.')) + 1; // 1-based, 0 without a point
    // "12." has no decimals to count and would pass the test below, so the point itself is refused
    // where no decimals are allowed.
    if (text.endsWith(u'.') && decDigits == 0)
        return false;
    // "12.34" has point 3 and len 5: two decimals, and two integer places as 3 <= intDigits + 1
    // demands.
    if (point > 0)
        return len - point <= decDigits && point <= intDigits + 1;
    return len <= intDigits;
}
