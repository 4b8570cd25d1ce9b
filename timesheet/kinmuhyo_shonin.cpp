/*
 * Changes the approval flag of days, singly or over a range of day numbers, and enters the
 * session's bulk clock times into a range. A flag and the month's count of unapproved days move
 * together, so the count needs no recount. The range texts go through checkRange, whose two
 * numbers have the form that setShoninRange and ikkatsuSet expect; both pick their days with
 * inRange.
 */
#include "core/session.h"
#include "timesheet/kinmuhyo_logic.h"

// Approval of days and the day ranges of range approval and bulk input.

bool KinmuHyoLogic::inRange(int d, int from, int to)
{
    // With 21 to 20, day 25 passes the second test below and so does day 5; with 25 to 5, day 10
    // fails it.
    if (from <= to)
        return from <= d && d <= to;
    return d >= from || d <= to; // the range crosses the calendar month inside the period
}

bool KinmuHyoLogic::toggleShonin(int idx)
{
    // The index is checked first because day(idx) is read in the same condition. False means that
    // neither flag nor count was touched.
    if (!validIdx(idx) || day(idx).isSpare() || !approvable())
        return false;
    GtypKinmuDay &d = day(idx);
    if (d.承認未承認フラグ != 0) {
        d.承認未承認フラグ = 0;
        ++m_doc.month.未承認日数;
    } else {
        d.承認未承認フラグ = 1;
        --m_doc.month.未承認日数;
    }
    return true;
}

void KinmuHyoLogic::setShoninRange(int from, int to, bool mishonin)
{
    if (!approvable() || (from == 0 && to == 0))
        return;
    for (GtypKinmuDay &d : m_doc.days) {
        if (d.isSpare())
            break;
        if (!inRange(d.日.trimmed().toInt(), from, to))
            continue;
        // Days already in the wanted state are passed over, so repeating the call does not move
        // the count again.
        if (mishonin && d.承認未承認フラグ == 1) {
            d.承認未承認フラグ = 0;
            ++m_doc.month.未承認日数;
        } else if (!mishonin && d.承認未承認フラグ == 0) {
            d.承認未承認フラグ = 1;
            --m_doc.month.未承認日数;
        }
    }
}

KinmuHyoLogic::RangeCheck KinmuHyoLogic::checkRange(const QString &fromText, const QString &toText)
{
    RangeCheck c;
    const auto fail = [&c](const QString &what, const QString &verdict, const QString &message, int focus) {
        c.title = what + verdict;
        c.message = what + message;
        c.focus = focus;
        return c;
    };
    const QString from = QStringLiteral("日付（自）"), to = QStringLiteral("日付（至）");
    // Both texts are tested for emptiness before either is read as a number, so an empty end is
    // reported ahead of an invalid start.
    if (fromText.trimmed().isEmpty())
        return fail(from, QStringLiteral("未入力"), QStringLiteral("が未入力です。"), 0);
    if (toText.trimmed().isEmpty())
        return fail(to, QStringLiteral("未入力"), QStringLiteral("が未入力です。"), 1);
    const auto dayNumber = [](const QString &t) {
        bool ok = false;
        const int n = t.trimmed().toInt(&ok);
        // 0 lies outside 1 to 31 and so can mark a bad text: "32" and "x" both give 0.
        return ok && n >= 1 && n <= 31 ? n : 0;
    };
    c.from = dayNumber(fromText);
    if (c.from == 0)
        return fail(from, QStringLiteral("不正"), QStringLiteral("が不正です。"), 0);
    c.to = dayNumber(toText);
    if (c.to == 0)
        return fail(to, QStringLiteral("不正"), QStringLiteral("が不正です。"), 1);
    c.ok = true;
    return c;
}

void KinmuHyoLogic::ikkatsuSet(int from, int to)
{
    if (!MblnKngnUpdKinmu || shain.shainBng.isEmpty())
        return;
    const QString in = GstrIkkatsuShukkin.isEmpty() ? kEmptyTime : GstrIkkatsuShukkin;
    const QString out = GstrIkkatsuTaikin.isEmpty() ? kEmptyTime : GstrIkkatsuTaikin;
    for (int i = 0; i <= 30; ++i) {
        GintSelDayIdx = i;
        const GtypKinmuDay &d = day(i);
        if (d.isSpare())
            break;
        if (d.休日区分 != 0 || d.承認未承認フラグ != 0)
            continue;
        if (!inRange(d.日.trimmed().toInt(), from, to))
            continue;
        enterTime(i, Shukkin, in);
        enterTime(i, Taikin, out);
    }
}
