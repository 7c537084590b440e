// A top-level window on the desktop: the frame the window manager draws as the style asks (and
// its extents, known before the window is shown), the marks of a window owned by another, the
// show states and the size a window without a sizing border holds, and the icons it offers.

#include "platform/messages.h"
#include "platform/qt/painting_internal.h"
#include "platform/qt/window_internal.h"
#include "platform/styles.h"
#include "platform/window_api.h"

#include <QGuiApplication>
#include <QIcon>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The X11 desktop's connection; null elsewhere (the offscreen platform may offer the interface
// without a display).
xcb_connection_t* DesktopConnection()
{
    auto* x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                    ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// A caption, border and buttons as the window's style asks; no resizing border without
// WS_THICKFRAME (fixed size), yet minimise and maximise when their boxes are there.
Qt::WindowFlags TopLevelFlags(DWORD style, DWORD exStyle, bool owned)
{
    Qt::WindowFlags flags = (owned && !(exStyle & WS_EX_APPWINDOW)) ? Qt::Dialog : Qt::Window;
    flags |= Qt::CustomizeWindowHint;
    if ((style & WS_CAPTION) == WS_CAPTION) {
        flags |= Qt::WindowTitleHint;
        if (style & WS_SYSMENU)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style & WS_MINIMIZEBOX)
            flags |= Qt::WindowMinimizeButtonHint;
        if (style & WS_MAXIMIZEBOX)
            flags |= Qt::WindowMaximizeButtonHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    if (exStyle & WS_EX_TOPMOST)
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

bool PropertyHoldsAtom(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t atom)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024), nullptr);
    bool found = false;
    if (reply && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        found = std::find(atoms, atoms + count, atom) != atoms + count;
    }
    std::free(reply);
    return found;
}

} // namespace

void MarkAsOwnedWindow(QWidget& widget)
{
    xcb_connection_t* connection = DesktopConnection();
    if (!connection)
        return;
    const xcb_atom_t states[] = {InternAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                 InternAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    // Set before the window is mapped; the toolkit adds its own states (modal) to these.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(widget.winId()),
                        InternAtom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 2, states);
    xcb_flush(connection);
}

// Asked of the window manager before the window is mapped, as the platform knows a window's
// frame before it shows it; known to the toolkit once the window is shown.
QMargins FrameMargins(QWidget& widget)
{
    if (widget.isVisible()) {
        const QRect frame = widget.frameGeometry();
        const QRect client = widget.geometry();
        return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                        frame.right() - client.right(), frame.bottom() - client.bottom());
    }
    xcb_connection_t* connection = DesktopConnection();
    if (!connection)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t request = InternAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!PropertyHoldsAtom(connection, root, InternAtom(connection, "_NET_SUPPORTED"), request))
        return {};
    const xcb_window_t window = xcb_window_t(widget.winId());
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
    const xcb_atom_t extents = InternAtom(connection, "_NET_FRAME_EXTENTS");
    const qreal ratio = widget.devicePixelRatioF();
    // The answer is a property of the window; a manager that says it answers does so at once.
    for (int attempt = 0; attempt < 50; ++attempt) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
            const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            const QMargins margins(qRound(v[0] / ratio), qRound(v[2] / ratio), qRound(v[1] / ratio), qRound(v[3] / ratio));
            std::free(reply);
            return margins;
        }
        std::free(reply);
        QThread::msleep(10);
    }
    return {};
}

void SetUpTopLevelWidget(QWidget& widget, WindowRecord& record, const WindowCreation& creation)
{
    widget.setWindowFlags(TopLevelFlags(creation.style, creation.exStyle, record.owner != nullptr));
    if (record.owner)
        widget.setWindowModality(Qt::NonModal);
    if (record.owner && !(creation.exStyle & WS_EX_APPWINDOW))
        MarkAsOwnedWindow(widget);
    widget.move(creation.rect.topLeft());
    if (creation.style & WS_THICKFRAME) {
        widget.resize(creation.rect.size());
    } else if (creation.style & WS_MAXIMIZEBOX) {
        // A window manager offers maximise only to a window it may resize: the window may grow
        // for it, and HoldFixedSize keeps the size in the normal state.
        record.fixedClientSize = creation.rect.size();
        widget.resize(creation.rect.size());
        widget.setMinimumSize(creation.rect.size());
    } else {
        record.fixedClientSize = creation.rect.size();
        widget.setFixedSize(creation.rect.size());
    }
}

void HoldFixedSize(HWND hwnd)
{
    WindowRecord* record = LiveRecord(hwnd);
    QWidget* widget = WidgetOf(hwnd);
    if (!record || !widget || record->parent || !record->fixedClientSize.isValid())
        return;
    if (widget->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    if (widget->size() != record->fixedClientSize)
        widget->resize(record->fixedClientSize);
}

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    QWidget* widget = WidgetOf(hwnd);
    if (!widget || !rect)
        return FALSE;
    *rect = RECT{0, 0, widget->width(), widget->height()};
    return TRUE;
}

BOOL IsIconic(HWND hwnd)
{
    QWidget* widget = WidgetOf(hwnd);
    return widget && widget->isWindow() && widget->isMinimized();
}

BOOL IsZoomed(HWND hwnd)
{
    QWidget* widget = WidgetOf(hwnd);
    return widget && widget->isWindow() && widget->isMaximized();
}

// Restoring leaves the place and size to the window manager, which keeps them from before.
BOOL ShowWindow(HWND hwnd, int command)
{
    WindowRecord* record = LiveRecord(hwnd);
    QWidget* widget = WidgetOf(hwnd);
    if (!record || !widget)
        return FALSE;
    const BOOL wasVisible = widget->isVisible();
    switch (command) {
    case SW_HIDE:
        widget->hide();
        record->style &= ~WS_VISIBLE;
        return wasVisible;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        widget->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        widget->showMaximized();
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        widget->showNormal();
        break;
    default:
        widget->show();
        break;
    }
    record->style |= WS_VISIBLE;
    return wasVisible;
}

// WM_SETICON: the big and the small icon together make the window's icon, with every image of
// their groups, so that the desktop shows the size it needs without scaling.
LRESULT SetWindowIcon(HWND hwnd, WPARAM which, HICON icon)
{
    WindowRecord* record = LiveRecord(hwnd);
    QWidget* widget = WidgetOf(hwnd);
    if (!record || !widget)
        return 0;
    HICON& slot = which == ICON_BIG ? record->bigIcon : record->smallIcon;
    HICON previous = slot;
    slot = icon;
    QIcon windowIcon;
    for (HICON h : {record->bigIcon, record->smallIcon}) {
        if (IconRecord* group = LiveIcon(h)) {
            for (const QImage& image : group->images)
                if (!windowIcon.availableSizes().contains(image.size()))
                    windowIcon.addPixmap(QPixmap::fromImage(image));
        }
    }
    widget->setWindowIcon(windowIcon);
    return reinterpret_cast<LRESULT>(previous);
}
