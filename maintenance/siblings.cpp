/*
 * Finds other programs by window title on the X display, asks them to close, and starts them again
 * from a command line. The window searches go through Display, which owns one connection for as
 * long as it lives. close() uses the same connection to send its requests and then to look again
 * until the windows are gone or time runs out.
 */
#include "maintenance/siblings.h"
#include <QDeadlineTimer>
#include <QList>
#include <QProcess>
#include <QThread>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace Siblings {

namespace {

// Owns the connection. c stays null without a display or after a failed connect; windowsTitled()
// tests for that, while the other queries need a live connection.
struct Display
{
    xcb_connection_t *c = nullptr;
    xcb_window_t root = 0;
    Display()
    {
        if (!std::getenv("DISPLAY"))
            return;
        int screen = 0;
        c = xcb_connect(nullptr, &screen);
        // xcb_connect() returns an object even when it fails, so the error has to be asked for,
        // and the failed connection still has to be released.
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            c = nullptr;
            return;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
        // Walks to the screen the display name selected; its root is where the window search
        // starts.
        for (int i = 0; i < screen && it.rem; ++i)
            xcb_screen_next(&it);
        root = it.data->root;
    }
    ~Display()
    {
        if (c)
            xcb_disconnect(c);
    }
    // A copy would disconnect the same connection twice.
    Display(const Display &) = delete;
    Display &operator=(const Display &) = delete;

    xcb_atom_t atom(const char *name) const
    {
        // The 0 has the server create the atom if it does not exist yet. Replies are allocated by
        // the library and freed here, and free() accepts the null of a failed request.
        auto *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }

    QByteArray property(xcb_window_t w, xcb_atom_t prop, xcb_atom_t type) const
    {
        // The length is in units of four bytes, so at most 4096 bytes are read. A property of
        // another type comes back without a value and gives an empty array.
        auto *r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, prop, type, 0, 1024), nullptr);
        QByteArray out;
        if (r && r->type != XCB_ATOM_NONE)
            out = QByteArray(static_cast<const char *>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
        std::free(r);
        return out;
    }

    QString title(xcb_window_t w) const
    {
        // The UTF-8 title is preferred because the older property is read as Latin-1 and cannot
        // hold Japanese text.
        const QByteArray utf8 = property(w, atom("_NET_WM_NAME"), atom("UTF8_STRING"));
        if (!utf8.isEmpty())
            return QString::fromUtf8(utf8);
        return QString::fromLatin1(property(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING));
    }

    QList<xcb_window_t> children(xcb_window_t w) const
    {
        QList<xcb_window_t> out;
        auto *r = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
        if (!r)
            return out;
        const xcb_window_t *kids = xcb_query_tree_children(r);
        for (int i = 0; i < xcb_query_tree_children_length(r); ++i)
            out << kids[i];
        std::free(r);
        return out;
    }

    // Top-level client windows: the children of the root, and, under a window manager that
    // frames them, the children of those frames.
    QList<xcb_window_t> windowsTitled(const QString &wanted) const
    {
        QList<xcb_window_t> out;
        if (!c)
            return out;
        for (xcb_window_t top : children(root)) {
            if (title(top) == wanted) {
                out << top;
                // A matching window is not searched further, so it is not listed again through a
                // child of the same title.
                continue;
            }
            for (xcb_window_t inner : children(top))
                if (title(inner) == wanted)
                    out << inner;
        }
        return out;
    }
};

} // namespace

// The temporary connection lasts until the end of this expression.
bool running(const QString &title) { return !Display().windowsTitled(title).isEmpty(); }

bool close(const QString &title, int timeoutMs)
{
    Display d;
    const QList<xcb_window_t> windows = d.windowsTitled(title);
    // This also covers a missing display, so the connection is known to be live from here on.
    if (windows.isEmpty())
        return true;
    const xcb_atom_t protocols = d.atom("WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = d.atom("WM_DELETE_WINDOW");
    for (xcb_window_t w : windows) {
        // The window manager protocol for a close request: a WM_PROTOCOLS message whose first
        // value is WM_DELETE_WINDOW. It asks and does not kill, so the program may take its time
        // or stay open.
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = w;
        ev.type = protocols;
        ev.data.data32[0] = deleteWindow;
        ev.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(d.c, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&ev));
    }
    // Requests are buffered by the library; this sends them before the wait begins.
    xcb_flush(d.c);
    QDeadlineTimer deadline(timeoutMs);
    // Searches afresh about every 50 ms, so a window of that title opened meanwhile also counts.
    // The deadline is tested after a search, so even a timeout of 0 gets one look.
    while (!d.windowsTitled(title).isEmpty()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

bool start(const QString &command)
{
    QStringList words = QProcess::splitCommand(command);
    if (words.isEmpty())
        return false;
    const QString program = words.takeFirst();
    return QProcess::startDetached(program, words);
}

} // namespace Siblings
