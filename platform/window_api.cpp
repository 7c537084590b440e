/*
 * Answers the window functions from two sources: the layer's record of a window and the toolkit
 * widget attached to it. Handles are resolved through LiveRecord or WidgetOf first, so a dead one
 * ends in FALSE, 0 or null instead of a stale access. Enabling and showing change the widget and
 * the record's style bits together, and the two must stay in step. Window text is not read here
 * but asked for by message, so the window's own handling decides it.
 */
#include "platform/window_api.h"

#include "platform/messages.h"
#include "platform/styles.h"
#include "platform/window_lifetime_p.h"

#include <QWidget>

BOOL IsWindow(HWND hwnd)
{
    // Still TRUE inside WM_DESTROY and WM_NCDESTROY handlers, because DestroyLayerWindow
    // unregisters the record only after sending them.
    return LiveRecord(hwnd) ? TRUE : FALSE;
}

BOOL DestroyWindow(HWND hwnd)
{
    return DestroyLayerWindow(hwnd);
}

// A child's parent, or a top-level window's owner, as the platform answers.
HWND GetParent(HWND hwnd)
{
    WindowRecord* record = LiveRecord(hwnd);
    if (!record)
        return nullptr;
    // CreateLayerWindow gives a record a parent or an owner, not both, so the order of the tests
    // only separates children from top-level windows.
    return LiveRecord(record->parent) ? record->parent : (LiveRecord(record->owner) ? record->owner : nullptr);
}

HWND GetDlgItem(HWND dialog, int id)
{
    WindowRecord* record = LiveRecord(dialog);
    if (!record)
        return nullptr;
    // Children are searched in creation order, so the first of two equal ids wins. The entries can
    // be used unchecked because DestroyLayerWindow takes a child off this list before it
    // unregisters it.
    for (HWND child : record->children)
        if (LiveRecord(child)->id == id)
            return child;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    WindowRecord* record = LiveRecord(hwnd);
    // A top-level window answers 0 even if its record holds an id.
    return record && record->parent ? record->id : 0;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL)
{
    QWidget* widget = WidgetOf(hwnd);
    if (!widget)
        return FALSE;
    // RECT excludes its right and bottom edges while a QRect built from two points includes both:
    // left 10, right 20 becomes columns 10 to 19.
    if (rect)
        widget->update(QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)));
    else
        widget->update();
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd)
{
    QWidget* widget = WidgetOf(hwnd);
    if (!widget)
        return FALSE;
    // repaint paints before returning, whereas the update calls of InvalidateRect wait for the
    // event loop. A hidden window is skipped, yet the call succeeds.
    if (widget->isVisible())
        widget->repaint();
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    QWidget* widget = WidgetOf(hwnd);
    if (!widget || !rect)
        return FALSE;
    *rect = RECT{0, 0, widget->width(), widget->height()};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
    QWidget* widget = WidgetOf(hwnd);
    if (!widget || !rect)
        return FALSE;
    // A top-level window is measured with its frame, a child by its place on the screen. The edges
    // are summed by hand because QRect::right() is one less: left 100 and width 50 must give 150,
    // not 149.
    QRect r = widget->isWindow() ? widget->frameGeometry()
                                 : QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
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

BOOL IsWindowEnabled(HWND hwnd)
{
    WindowRecord* record = LiveRecord(hwnd);
    return record && record->enabled;
}

// A disabled control is greyed; a disabled top-level window only stops taking input (a modal
// dialog's owner keeps its look), the toolkit's window modality blocks it meanwhile.
BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    WindowRecord* record = LiveRecord(hwnd);
    if (!record)
        return FALSE;
    // The answer is the state before the call, nonzero for disabled. A call that changes nothing
    // returns here without sending WM_ENABLE.
    const BOOL wasDisabled = !record->enabled;
    if (record->enabled == bool(enable))
        return wasDisabled;
    record->enabled = enable;
    if (enable)
        record->style &= ~WS_DISABLED;
    else
        record->style |= WS_DISABLED;
    if (record->parent && record->widget)
        record->widget->setEnabled(enable);
    SendMessage(hwnd, WM_ENABLE, WPARAM(enable), 0);
    return wasDisabled;
}

BOOL IsWindowVisible(HWND hwnd)
{
    QWidget* widget = WidgetOf(hwnd);
    return widget && widget->isVisible();
}

// Without WS_THICKFRAME the window keeps its size, except while maximised.
BOOL ShowWindow(HWND hwnd, int command)
{
    WindowRecord* record = LiveRecord(hwnd);
    QWidget* widget = WidgetOf(hwnd);
    if (!record || !widget)
        return FALSE;
    const BOOL wasVisible = widget->isVisible();
    // fixedClientSize is set only for top-level windows created without WS_THICKFRAME.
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
        // The fixed size is a minimum and maximum on the widget; both must be lifted or it could
        // not grow to the screen. SW_RESTORE puts them back.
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

int GetWindowText(HWND hwnd, LPTSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // Leaves an empty string in the buffer if the window's handling of WM_GETTEXT writes nothing.
    buffer[0] = '\0';
    return int(SendMessage(hwnd, WM_GETTEXT, WPARAM(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd)
{
    return int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowText(HWND hwnd, LPCTSTR text)
{
    return BOOL(SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")));
}
