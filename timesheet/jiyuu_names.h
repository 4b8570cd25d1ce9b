#pragma once
#include <QString>

// The reason short names the timesheet and the day dialog act on, and the groups they form of them.
namespace JiyuuNames {

inline const QString k有休 = QStringLiteral("有休"), k前有 = QStringLiteral("前有"), k後有 = QStringLiteral("後有");
inline const QString k代休 = QStringLiteral("代休"), k前代 = QStringLiteral("前代"), k後代 = QStringLiteral("後代");
inline const QString k欠勤 = QStringLiteral("欠勤"), k特休 = QStringLiteral("特休"), k振休 = QStringLiteral("振休");
inline const QString k休日 = QStringLiteral("休日"), k休出 = QStringLiteral("休出"), k振出 = QStringLiteral("振出");
inline const QString k遅刻 = QStringLiteral("遅刻"), k早退 = QStringLiteral("早退");

// The kinds of the kind combos.
inline const QString k平日勤務 = QStringLiteral("平日勤務"), k平日休暇 = QStringLiteral("平日休暇");
inline const QString k休日事由 = QStringLiteral("休日事由");

// Reason 1 leaves room for reason 2 (a whole-day reason, or none, does not).
inline bool reason2Allowed(const QString &r1)
{
    return !(r1.isEmpty() || r1 == k有休 || r1 == k欠勤 || r1 == k代休 || r1 == k特休 || r1 == k振休 || r1 == k休日);
}

// Whole-day leaves that reason 2 never offers on a workday.
inline bool excludedFromReason2(const QString &s)
{
    return s == k欠勤 || s == k有休 || s == k代休 || s == k特休 || s == k振休;
}

// Compensatory leave and substitute holidays: linked to the workday they make good.
inline bool linkable(const QString &s) { return s == k前代 || s == k代休 || s == k後代 || s == k振休; }

// The day's holiday prefix of holiday detail reasons: 振 on a substitute workday, else 所/法.
inline QString holidayPrefix(int kyujitsuKbn, const QString &r1)
{
    if (r1 == k振出)
        return QStringLiteral("振");
    return kyujitsuKbn == 1 ? QStringLiteral("所") : QStringLiteral("法");
}

// Colour of a reason text by its 事由区分.
int reasonColor(const QString &kubun);

} // namespace JiyuuNames
