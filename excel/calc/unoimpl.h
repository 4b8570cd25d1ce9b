#pragma once
// Private to the layer: the UNO side of Application, Workbook, Sheet and Range.
#include "excel/calc/application.h"
#include "excel/calc/calcerror.h"
#include "excel/calc/deadline.h"
#include "excel/calc/process.h"
#include <QElapsedTimer>
#include <QHash>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <initializer_list>
#include <rtl/ustring.hxx>

namespace Calc {

namespace css = ::com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using ::rtl::OUString;

namespace Uno {

inline OUString ou(const QString &s) { return OUString(reinterpret_cast<const sal_Unicode *>(s.utf16()), s.size()); }
inline OUString ou(const char *utf8) { return OUString(utf8, rtl_str_getLength(utf8), RTL_TEXTENCODING_UTF8); }
inline QString qs(const OUString &s) { return QString::fromUtf16(reinterpret_cast<const char16_t *>(s.getStr()), s.getLength()); }

inline css::beans::PropertyValue pv(const char *name, const Any &value)
{
    css::beans::PropertyValue p;
    p.Name = ou(name);
    p.Value = value;
    return p;
}

template <class T> Sequence<T> seq(std::initializer_list<T> items)
{
    return Sequence<T>(items.begin(), sal_Int32(items.size()));
}

OUString fileUrl(const QString &path);

Reference<css::beans::XPropertySet> props(const Reference<css::uno::XInterface> &x);

// Times one stage for the stage clock (Calc::setStageClock); a stage that fails is not told.
class StageTimer
{
public:
    explicit StageTimer(Stage stage) : m_stage(stage) { m_timer.start(); }
    void done() const;

private:
    Stage m_stage;
    QElapsedTimer m_timer;
};

// Turns an exception of the program into ours.
Error toError(const css::uno::Exception &e, int number = ErrCall);

// The error of a call that ran out of time.
Error timeoutError(int timeoutMs);

} // namespace Uno

struct Application::Impl
{
    Instance instance;
    Reference<css::uno::XComponentContext> context;
    Reference<css::frame::XDesktop2> desktop;
    std::shared_ptr<Workbook::Impl> active;
    bool visible = false;
    bool alerts = false;
    bool headless = true;
    bool ended = false; // quit, or left to the user
    CallTimer timer;

    // Throws the timeout error once a call has run out of time: the program is gone.
    void checkDeadline() const
    {
        if (timer.expired)
            throw Uno::timeoutError(timer.timeoutMs);
    }
};

namespace Uno {

// Runs f, one call into the program, under the instance's deadline, and turns exceptions of
// the program into Calc::Error (number: the error number of a failed call).
template <class F> auto guard(Application::Impl *app, F &&f, int number = ErrCall) -> decltype(f())
{
    app->checkDeadline();
    CallScope scope(app->timer);
    try {
        return f();
    } catch (const css::lang::DisposedException &e) {
        app->checkDeadline();
        throw toError(e, ErrDisconnected);
    } catch (const css::uno::Exception &e) {
        app->checkDeadline();
        throw toError(e, number);
    }
}

} // namespace Uno

struct Workbook::Impl
{
    Application::Impl *app = nullptr;
    Reference<css::sheet::XSpreadsheetDocument> doc;
    Reference<css::frame::XController> controller;
    std::shared_ptr<Range::Impl> selection;
    Reference<css::util::XNumberFormats> formatList;
    QHash<QString, sal_Int32> formats; // number format code → key
    bool closed = false;

    Reference<css::sheet::XSpreadsheet> activeSheet() const;
    // The document's number formats, asked once (each ask is two calls into the program).
    Reference<css::util::XNumberFormats> numberFormats();
    sal_Int32 formatKey(const QString &code);
};

struct Sheet::Impl
{
    std::shared_ptr<Workbook::Impl> book;
    Reference<css::sheet::XSpreadsheet> sheet;

    Application::Impl *app() const { return book->app; }
};

struct Range::Impl
{
    std::shared_ptr<Sheet::Impl> sheet;
    QList<Area> areas;

    Application::Impl *app() const { return sheet->app(); }

    Reference<css::table::XCellRange> area(int i) const;
    // Every area's property set (one each).
    QList<Reference<css::beans::XPropertySet>> propertySets() const;
    void setAll(const char *name, const Any &value) const;
    // Several properties to one value (a font's western and Asian twins), one call a set.
    void setAll(std::initializer_list<const char *> names, const Any &value) const;
    Any first(const char *name) const;
};

std::shared_ptr<Range::Impl> makeRange(const std::shared_ptr<Sheet::Impl> &sheet, QList<Area> areas);

} // namespace Calc
