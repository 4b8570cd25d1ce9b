#pragma once
#include <QString>
#include <QStringList>

// Which printer a print goes to, decided from the system's own list of printers (the one the
// print dialog shows), the same way for the reports and the hard copy. The spreadsheet program
// and the printer classes each fall back to a printer of their own (a generic one, another
// queue) when the wanted one is missing, and then report success for a page that never comes
// out: asking the system first is what makes "no printer" visible.
namespace Printers {

// The configured printer when the system has it, otherwise (none configured) the system's
// default, or its first printer when it names no default. Empty when there is nothing to print
// on: the system has no printer, or not the configured one; *why then says which.
QString choose(const QStringList &available, const QString &systemDefault, const QString &configured,
               QString *why = nullptr);

// choose() over the system's printers and the installation's setting (Settings::printerName()).
// Defined with the screens (core/gui/printers.cpp): only the print support reads the system's list.
QString forPrinting(QString *why = nullptr);

} // namespace Printers
