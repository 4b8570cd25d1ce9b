#pragma once
#include "core/gui/screen.h"
#include "excel/dispatch.h"
#include <functional>
#include <utility>

// Builds a screen's one workbook under the wait pointer when `asked` is the screen's own kind
// `own`: false for another kind, so the output dialog goes on to the next screen.
template <class Write> bool writeOwnReport(ExcelDispatch::Report asked, ExcelDispatch::Report own, Write &&write)
{
    if (asked != own)
        return false;
    WaitPointer wait;
    write();
    return true;
}

// The writer of a list screen's one workbook, which a test may replace: it takes the list's report
// and whether the workbook is shown (true) or printed (false).
template <class Report>
class ListReportWriter
{
public:
    using Writer = std::function<void(const Report &, bool)>;

    explicit ListReportWriter(Writer writer) : m_writer(std::move(writer)) {}
    void set(Writer writer) { m_writer = std::move(writer); }
    bool ready() const { return bool(m_writer); }

    // Writes the report that `make` builds when `asked` is the list's own kind `own`. False for
    // another kind, or with no writer.
    template <class Make>
    bool write(ExcelDispatch::Report asked, ExcelDispatch::Report own, Make &&make, bool shown) const
    {
        return m_writer && writeOwnReport(asked, own, [&] { m_writer(make(), shown); });
    }

private:
    Writer m_writer;
};
