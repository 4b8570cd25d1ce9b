#pragma once
#include "core/gui/screen.h"
#include "excel/dispatch.h"
#include <functional>
#include <utility>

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
        if (asked != own || !m_writer)
            return false;
        WaitPointer wait;
        m_writer(make(), shown);
        return true;
    }

private:
    Writer m_writer;
};
