#include "core/printers.h"
#include "core/settings.h"
#include <QPrinterInfo>

namespace Printers {

QString forPrinting(QString *why)
{
    return choose(QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName(), Settings::printerName(), why);
}

} // namespace Printers
