#include "excel/calc/application.h"
#include "excel/calc/unoimpl.h"
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <com/sun/star/awt/PrinterServer.hpp>
#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/io/IOException.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <csignal>
#include <cstdlib>
#include <atomic>
#include <mutex>
#include <vector>
#include <thread>
#include <osl/file.hxx>
#include <unistd.h>

namespace Calc {
namespace Uno {

OUString fileUrl(const QString &path)
{
    OUString url;
    osl::FileBase::getFileURLFromSystemPath(ou(path), url);
    return url;
}

Reference<css::beans::XPropertySet> props(const Reference<css::uno::XInterface> &x)
{
    return Reference<css::beans::XPropertySet>(x, UNO_QUERY_THROW);
}

Error timeoutError(int timeoutMs)
{
    return Error(ErrTimeout, QStringLiteral("表計算ソフトが%1秒以内に応答しなかったため、終了させました。").arg((timeoutMs + 999) / 1000));
}

Error toError(const css::uno::Exception &e, int number)
{
    QString text = qs(e.Message).trimmed();
    // Messages of the program carry its source position after a newline; keep the first line.
    text = text.section(u'\n', 0, 0);
    const QString type = qs(css::uno::Any(e).getValueTypeName());
    if (text.isEmpty())
        text = type;
    return Error(number, text);
}

} // namespace Uno

namespace {

using namespace Uno;

// The client side of UNO needs its bootstrap file and the office types, once per process.
Reference<css::uno::XComponentContext> localContext()
{
    static std::once_flag once;
    static Reference<css::uno::XComponentContext> ctx;
    std::call_once(once, [] {
        // The connection is a socket to another process, which may end (killed at a deadline,
        // ended by its user, its own crash) while a call or a release is still written to it.
        // Unignored, that write ends this program with SIGPIPE; ignored, it fails with EPIPE and
        // the bridge reports the program as gone, as a read of the closed socket does.
        ::signal(SIGPIPE, SIG_IGN);
        ::setenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:" KORVANI_LO_PROGRAM_DIR "/fundamentalrc", 1);
        ctx = cppu::defaultBootstrap_InitialComponentContext(ou("file://" KORVANI_LO_PROGRAM_DIR "/unorc"));
    });
    return ctx;
}

QString printFile;
// How long a view just shown is watched for its step back to the template's sheet.
constexpr int kShowSettleMs = 1500;
// How often a Calc left to the user is asked whether it still holds a document.
constexpr int kWatchShownMs = 500;
std::function<void(Stage, qint64)> stageClock;

// The threads that watch the instances left to the user. Never destroyed: a thread still
// watching when the program ends goes with the process.
struct Watchers
{
    std::mutex mutex;
    std::vector<std::thread> threads;
    std::atomic<bool> stop{false};
};
Watchers &watchers()
{
    static Watchers *w = new Watchers;
    return *w;
}

} // namespace

void setPrintToFile(const QString &pdfPath) { printFile = pdfPath; }
QString printToFile() { return printFile; }
void setStageClock(std::function<void(Stage, qint64)> clock) { stageClock = std::move(clock); }

void Uno::StageTimer::done() const
{
    if (stageClock)
        stageClock(m_stage, m_timer.nsecsElapsed());
}

Application::Application(const StartOptions &options) : d(std::make_shared<Impl>())
{
    const StageTimer stage(Stage::Start);
    Process::cleanStale();
    d->headless = options.headless;
    d->timer.timeoutMs = std::max(options.timeoutMs, 1);
    d->instance = Process::spawn(options.headless);
    d->timer.pgid = d->instance.pid;
    try {
        Reference<css::uno::XComponentContext> local = guard(d.get(), [] { return localContext(); });
        auto resolver = guard(d.get(), [&] { return css::bridge::UnoUrlResolver::create(local); });
        const OUString url = ou(QStringLiteral("uno:pipe,name=%1;urp;StarOffice.ComponentContext").arg(d->instance.pipeName));
        // The whole start counts as one call: a program that hangs before it answers is ended
        // by the same deadline.
        CallScope scope(d->timer);
        // The program opens its pipe once it is ready. Looking for the pipe's socket costs
        // next to nothing, so it is looked for often and a connection tried as soon as it is
        // there; a failed connection costs more (an exception on each side), so without the
        // socket one is tried only now and then, in case the system keeps its pipes elsewhere.
        const QByteArray socket = QFile::encodeName(Process::pipeSocket(d->instance));
        QElapsedTimer sinceTried;
        for (;;) {
            if (!sinceTried.isValid() || sinceTried.elapsed() >= 25 || ::access(socket.constData(), F_OK) == 0) {
                sinceTried.start();
                try {
                    d->context.set(resolver->resolve(url), UNO_QUERY_THROW);
                    break;
                } catch (const css::connection::NoConnectException &) {
                } catch (const css::uno::Exception &e) {
                    d->checkDeadline();
                    throw toError(e, ErrStartFailed);
                }
            }
            d->checkDeadline();
            if (!Process::running(d->instance))
                throw Error(ErrStartFailed, QStringLiteral("表計算ソフトが起動中に終了しました。"));
            ::usleep(2 * 1000);
        }
        d->desktop = guard(d.get(), [&] { return css::frame::Desktop::create(d->context); });
        stage.done();
    } catch (...) {
        d->context.clear();
        d->desktop.clear();
        Process::kill(d->instance);
        Process::removeProfile(d->instance);
        d->ended = true;
        throw;
    }
}

Application::~Application()
{
    try {
        if (!d->ended)
            quit();
    } catch (...) {
    }
}

namespace {

std::shared_ptr<Workbook::Impl> loadBook(Application::Impl *app, const OUString &url, bool asTemplate)
{
    auto book = std::make_shared<Workbook::Impl>();
    book->app = app;
    Reference<css::frame::XComponentLoader> loader(app->desktop, UNO_QUERY_THROW);
    Sequence<css::beans::PropertyValue> args =
        asTemplate ? seq({pv("Hidden", Any(true)), pv("AsTemplate", Any(true))}) : seq({pv("Hidden", Any(true))});
    Reference<css::lang::XComponent> comp = loader->loadComponentFromURL(url, ou("_blank"), 0, args);
    book->doc.set(comp, UNO_QUERY);
    if (!book->doc.is()) {
        if (Reference<css::util::XCloseable> c{comp, UNO_QUERY}; c.is())
            c->close(true);
        throw Error(ErrOpenFailed, QStringLiteral("表計算のブックではありません。"));
    }
    book->controller = Reference<css::frame::XModel>(book->doc, UNO_QUERY_THROW)->getCurrentController();
    app->active = book;
    return book;
}

} // namespace

Workbook Application::open(const QString &path)
{
    if (d->ended)
        throw Error(ErrDisconnected, QStringLiteral("表計算ソフトは終了しています。"));
    if (!QFileInfo(path).isFile())
        throw Error(ErrFileNotFound, QStringLiteral("ファイル「%1」が見つかりません。").arg(path));
    auto cannotOpen = [&](const css::uno::Exception &e) {
        return Error(ErrOpenFailed, QStringLiteral("ファイル「%1」を開けません（%2）。").arg(path, qs(e.Message).section(u'\n', 0, 0)));
    };
    const StageTimer stage(Stage::Open);
    return guard(d.get(), [&] {
        try {
            Workbook book(loadBook(d.get(), fileUrl(QFileInfo(path).absoluteFilePath()), true));
            stage.done();
            return book;
        } catch (const css::lang::IllegalArgumentException &e) {
            d->checkDeadline();
            throw cannotOpen(e);
        } catch (const css::io::IOException &e) {
            d->checkDeadline();
            throw cannotOpen(e);
        }
    }, ErrOpenFailed);
}

Workbook Application::addWorkbook()
{
    if (d->ended)
        throw Error(ErrDisconnected, QStringLiteral("表計算ソフトは終了しています。"));
    return Workbook(guard(d.get(), [&] { return loadBook(d.get(), ou("private:factory/scalc"), false); }));
}

Workbook Application::activeWorkbook() const
{
    if (!d->active || d->active->closed)
        throw Error(ErrCall, QStringLiteral("開いているブックがありません。"));
    return Workbook(d->active);
}

Sheet Application::activeSheet() const { return activeWorkbook().activeSheet(); }

Range Application::selection() const
{
    const Workbook book = activeWorkbook();
    if (!book.impl()->selection)
        return range(QStringLiteral("A1"));
    return Range(book.impl()->selection);
}

bool Application::visible() const { return d->visible; }

void Application::setVisible(bool on)
{
    d->visible = on;
    // A headless instance has no window to show (asking it to show one brings it down).
    if (d->headless || !d->active || d->active->closed)
        return;
    guard(d.get(), [&] {
        Reference<css::frame::XFrame> frame = d->active->controller->getFrame();
        Reference<css::awt::XWindow> window = frame->getContainerWindow();
        Reference<css::sheet::XSpreadsheetView> view(d->active->controller, UNO_QUERY);
        Reference<css::sheet::XSpreadsheet> active = view.is() ? view->getActiveSheet() : nullptr;
        window->setVisible(on);
        if (on)
            if (Reference<css::awt::XTopWindow> top{window, UNO_QUERY}; top.is())
                top->toFront();
        // A view that comes up goes back, once, to the sheet the file was saved on (the
        // template's), whatever was made active while it was hidden, and it does so a moment
        // after it shows, as its window's first events arrive: that step is undone as soon as
        // it is seen. A view that does not take it within the wait is left as it is.
        if (!on || !active.is())
            return;
        const OUString wanted = Reference<css::container::XNamed>(active, UNO_QUERY_THROW)->getName();
        const Reference<css::container::XIndexAccess> sheets(d->active->doc->getSheets(), UNO_QUERY_THROW);
        if (Reference<css::container::XNamed>(sheets->getByIndex(0), UNO_QUERY_THROW)->getName() == wanted)
            return; // the step back would change nothing
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < kShowSettleMs) {
            Reference<css::container::XNamed> now(view->getActiveSheet(), UNO_QUERY);
            if (now.is() && now->getName() != wanted) {
                view->setActiveSheet(active);
                break;
            }
            ::usleep(10 * 1000);
        }
    });
}

QStringList Application::printerNames() const
{
    if (d->ended)
        throw Error(ErrDisconnected, QStringLiteral("表計算ソフトは終了しています。"));
    return guard(d.get(), [&] {
        QStringList out;
        const Sequence<OUString> names = css::awt::PrinterServer::create(d->context)->getPrinterNames();
        for (const OUString &n : names)
            out << qs(n);
        return out;
    });
}

bool Application::displayAlerts() const { return d->alerts; }
void Application::setDisplayAlerts(bool on) { d->alerts = on; }

void Application::quit()
{
    if (d->ended)
        return;
    d->ended = true;
    if (d->active && !d->active->closed) {
        try {
            Workbook(d->active).close();
        } catch (const Error &) {
        }
    }
    d->active.reset();
    try {
        if (d->desktop.is())
            guard(d.get(), [&] { d->desktop->terminate(); });
    } catch (const Error &) {
        // the bridge goes down while the program ends, or the program no longer answers
    }
    d->desktop.clear();
    d->context.clear();
    if (d->timer.expired)
        Process::kill(d->instance);
    else if (Process::waitForExit(d->instance, 10000))
        Process::keepAsSeed(d->instance);
    else
        Process::kill(d->instance);
    Process::removeProfile(d->instance);
}

void Application::leaveToUser()
{
    if (d->ended)
        return;
    d->ended = true;
    d->active.reset();
    Process::leaveToUser(d->instance);
    // An instance that accepts connections does not end when its user closes the last
    // document: it shows its start centre, and once that is closed too it runs on without a
    // window. It is watched while this program runs and ended as soon as it holds no document.
    Watchers &w = watchers();
    const std::lock_guard lock(w.mutex);
    w.threads.emplace_back([desktop = std::move(d->desktop), context = std::move(d->context), &w]() mutable {
        try {
            for (;;) {
                for (int slept = 0; slept < kWatchShownMs; slept += 50) {
                    if (w.stop)
                        return;
                    ::usleep(50 * 1000);
                }
                const Reference<css::container::XIndexAccess> frames(desktop->getFrames(), UNO_QUERY_THROW);
                bool document = false;
                for (sal_Int32 i = 0; i < frames->getCount() && !document; ++i) {
                    const Reference<css::frame::XFrame> frame(frames->getByIndex(i), UNO_QUERY);
                    const Reference<css::frame::XController> controller = frame.is() ? frame->getController() : nullptr;
                    document = controller.is() && controller->getModel().is();
                }
                if (!document) {
                    desktop->terminate();
                    break;
                }
            }
        } catch (const css::uno::Exception &) {
            // the user has ended it, or it ends now
        }
    });
}

void endWatching()
{
    // Joined outside the lock: a report shown meanwhile must not wait on a watcher's last call.
    Watchers &w = watchers();
    std::vector<std::thread> threads;
    {
        const std::lock_guard lock(w.mutex);
        w.stop = true;
        threads.swap(w.threads);
    }
    for (std::thread &t : threads)
        t.join();
    w.stop = false;
}

void Application::setTimeout(int ms) { d->timer.timeoutMs = std::max(ms, 1); }

void Application::closeAll()
{
    if (d->ended)
        throw Error(ErrDisconnected, QStringLiteral("表計算ソフトは終了しています。"));
    if (d->active && !d->active->closed)
        Workbook(d->active).close();
    d->active.reset();
    d->visible = false;
    d->alerts = false;
    guard(d.get(), [&] {
        Reference<css::container::XEnumeration> all = d->desktop->getComponents()->createEnumeration();
        while (all->hasMoreElements()) {
            Reference<css::util::XCloseable> doc(all->nextElement(), UNO_QUERY);
            if (!doc.is())
                continue;
            if (Reference<css::util::XModifiable> m{doc, UNO_QUERY}; m.is())
                m->setModified(false);
            doc->close(true);
        }
    });
}

int Application::documentCount() const
{
    if (d->ended)
        throw Error(ErrDisconnected, QStringLiteral("表計算ソフトは終了しています。"));
    return guard(d.get(), [&] {
        Reference<css::container::XEnumeration> all = d->desktop->getComponents()->createEnumeration();
        int n = 0;
        for (; all->hasMoreElements(); ++n)
            all->nextElement();
        return n;
    });
}

bool Application::usable() const { return !d->ended && !d->timer.expired && Process::running(d->instance); }

bool Application::isRunning() const { return Process::running(d->instance); }
qint64 Application::processId() const { return d->instance.pid; }

} // namespace Calc
