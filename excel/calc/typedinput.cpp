/*
 * Turns a value bound for a cell into the text someone would type, together with the number format
 * that typing would imply. Known variant types are settled in the switch; the rest is taken as
 * text and tried as date, time and grouped number, in that order, and passes through unchanged
 * when nothing matches. isGeneralFormat is a separate check on format codes.
 */
#include "excel/calc/typedinput.h"
#include <QDate>
#include <QRegularExpression>

namespace Calc {

TypedInput typedInput(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return {};
    case QMetaType::Bool:
        return {v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), {}};
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return {QString::number(v.toLongLong()), {}};
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits drop binary noise: 0.1 + 0.2 gives "0.3", not
        // "0.30000000000000004".
        return {QString::number(v.toDouble(), 'g', 15), {}};
    case QMetaType::QDate:
        return {v.toDate().toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("yyyy/m/d")};
    default:
        break;
    }
    const QString s = v.toString();
    static const QRegularExpression ymd(QStringLiteral("^\\s*(\\d{4})/\\s*(\\d{1,2})/\\s*(\\d{1,2})\\s*$"));
    static const QRegularExpression hm(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})(:\\d{2})?\\s*$"));
    static const QRegularExpression grouped(QStringLiteral("^\\s*[-+]?\\d{1,3}(,\\d{3})+(\\.\\d*)?\\s*$"));
    if (const auto m = ymd.match(s); m.hasMatch()) {
        const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (date.isValid())
            return {date.toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("yyyy/m/d")};
        // A day that does not exist, such as 2023/2/30, stays text as written and implies no
        // format.
        return {s, {}};
    }
    if (const auto m = hm.match(s); m.hasMatch())
        return {s.trimmed(), m.captured(3).isEmpty() ? QStringLiteral("h:mm") : QStringLiteral("h:mm:ss")};
    // Group 2 includes the point, so "1,234.5" gets two decimals, while "1,234." has a group of
    // size 1 and gets "#,##0".
    if (const auto m = grouped.match(s); m.hasMatch())
        return {s.trimmed(), m.captured(2).size() > 1 ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0")};
    return {s, {}};
}

bool isGeneralFormat(const QString &code)
{
    return code.compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0
           || code.compare(QStringLiteral("Standard"), Qt::CaseInsensitive) == 0 || code == QStringLiteral("G/標準");
}

} // namespace Calc
