#include "core/printers.h"
#include "core/settings.h"
#include <QPrinterInfo>

namespace Printers {

QString forPrinting(QString *why)
{
    const QString name =
        choose(QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName(), Settings::printerName(), why);
    if (name.isEmpty())
        return name;
    // A queue that refuses jobs would drop the print after all the work of making it.
    if (const QString refused = refusal(name); !refused.isEmpty()) {
        if (why)
            *why = refused;
        return {};
    }
    return name;
}

} // namespace Printers
