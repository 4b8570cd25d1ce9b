#include "core/printers.h"

namespace Printers {

QString choose(const QStringList &available, const QString &systemDefault, const QString &configured, QString *why)
{
    auto none = [why](const QString &text) {
        if (why)
            *why = text;
        return QString();
    };
    if (!configured.isEmpty())
        return available.contains(configured) ? configured
                                              : none(QStringLiteral("プリンタ「%1」が見つかりません。").arg(configured));
    if (available.isEmpty())
        return none(QStringLiteral("プリンタが設定されていません。"));
    return available.contains(systemDefault) ? systemDefault : available.first();
}

} // namespace Printers
