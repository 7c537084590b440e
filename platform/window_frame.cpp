// A top-level window on the desktop: the frame the window manager draws as the style asks,
// the show states (minimised, maximised, restored) and the fixed size of a window without a
// sizing border, and the icons it offers.

#include "platform/messages.h"
#include "platform/painting_internal.h"
#include "platform/styles.h"
#include "platform/window_api.h"
#include "platform/window_internal.h"

#include <QGuiApplication>
#include <QIcon>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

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

} // namespace

void MarkAsOwnedWindow(QWidget& widget)
{
    // Only on the X11 desktop (the offscreen platform may offer the interface without a display).
    auto* x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                    ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const xcb_atom_t states[] = {InternAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                 InternAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    // Set before the window is mapped; the toolkit adds its own states (modal) to these.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(widget.winId()),
                        InternAtom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 2, states);
    xcb_flush(connection);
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
    } else {
        record.fixedClientSize = creation.rect.size();
        widget.setFixedSize(creation.rect.size());
    }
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

// Without WS_THICKFRAME the window keeps its size, except while maximised.
BOOL ShowWindow(HWND hwnd, int command)
{
    WindowRecord* record = LiveRecord(hwnd);
    QWidget* widget = WidgetOf(hwnd);
    if (!record || !widget)
        return FALSE;
    const BOOL wasVisible = widget->isVisible();
    const bool fixed = !record->parent && record->fixedClientSize.isValid();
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
        if (fixed) {
            widget->setMinimumSize(0, 0);
            widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        widget->showMaximized();
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        widget->showNormal();
        if (fixed)
            widget->setFixedSize(record->fixedClientSize);
        break;
    default:
        widget->show();
        break;
    }
    record->style |= WS_VISIBLE;
    return wasVisible;
}

// WM_SETICON: the big and the small icon together make the window's icon.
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
    for (HICON h : {record->bigIcon, record->smallIcon})
        if (IconRecord* image = LiveIcon(h))
            windowIcon.addPixmap(image->pixmap);
    widget->setWindowIcon(windowIcon);
    return reinterpret_cast<LRESULT>(previous);
}
