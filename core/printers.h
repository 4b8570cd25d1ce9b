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
// on: the system has no printer, or not the configured one; *why then says which. Queue names
// compare as the print system compares them, without regard to case; the name returned is the
// system's spelling.
QString choose(const QStringList &available, const QString &systemDefault, const QString &configured,
               QString *why = nullptr);

// choose() over the system's printers and the installation's setting (Settings::printerName()),
// then refused when the queue takes no jobs now (its print would be lost). Defined with the
// screens (core/gui/printers.cpp): only the print support reads the system's list.
QString forPrinting(QString *why = nullptr);

// Why the print system would not take a job for the queue now (it is not accepting jobs, or
// has no such queue), or empty when it would.
QString refusal(const QString &queue);

// The print system's name of a paper of these measures (either way round, to the millimetre),
// or empty when it is none of the usual office papers.
QString mediaName(double widthMm, double heightMm);

// Hands a finished document (a PDF) to the queue as one job of `copies` copies on the named
// paper (empty: the queue's own). Returns the job's number, or 0 when the print system made no
// job, *why then giving its answer.
int submit(const QString &queue, const QString &file, const QString &title, int copies, const QString &media,
           QString *why = nullptr);

} // namespace Printers
