// The default processing every window shares (what the platform's DefWindowProc does for the
// messages the program relies on); the controls and dialogs add their own on top.

#include "platform/messages.h"
#include "platform/qt/input_internal.h"
#include "platform/qt/layer_widget.h"
#include "platform/qt/menu_internal.h"
#include "platform/qt/message_internal.h"
#include "platform/qt/painting_internal.h"
#include "platform/qt/window_frame.h"
#include "platform/qt/window_record.h"
#include "platform/styles.h"
#include "platform/virtual_keys.h"
#include "platform/window_api.h"

#include <QWidget>
#include <QWindow>

namespace {

// An F10 is down that was pressed without Shift.
bool f10Pressed = false;

void ToolkitHandling(HWND hwnd, QEvent* event)
{
    if (!event)
        return;
    if (LayerWidget* widget = AsLayerWidget(WidgetOf(hwnd)))
        widget->ToolkitHandling(event);
}

LRESULT SystemCommand(HWND hwnd, UINT command, LPARAM lParam)
{
    QWidget* widget = WidgetOf(hwnd);
    WindowRecord* record = LiveRecord(hwnd);
    switch (command) {
    case SC_CLOSE:
        SendMessage(hwnd, WM_CLOSE, 0, 0);
        break;
    case SC_MINIMIZE:
        ShowWindow(hwnd, SW_MINIMIZE);
        break;
    case SC_MAXIMIZE:
        ShowWindow(hwnd, SW_SHOWMAXIMIZED);
        break;
    case SC_RESTORE:
        ShowWindow(hwnd, SW_RESTORE);
        break;
    case SC_MOVE:
        if (widget && widget->windowHandle())
            widget->windowHandle()->startSystemMove();
        break;
    case SC_SIZE:
        if (widget && widget->windowHandle() && record && (record->style & WS_THICKFRAME))
            widget->windowHandle()->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
        break;
    case SC_KEYMENU:
        // Alt+Space, F10 and an Alt tap (lParam 0) open the window menu. The platform's menu
        // mode highlights the icon in the title bar, which belongs to the window manager here;
        // a mode that nothing shows would only swallow the next key.
        if (lParam == ' ' || lParam == 0)
            TrackWindowMenuFromKeyboard(hwnd);
        break;
    default:
        break;
    }
    return 0;
}

// The platform's rule for control colours: the parent first offers the request back to the
// control (reflection); when the control supplies no brush, the standard colours apply.
LRESULT ControlColour(HWND hwnd, UINT message, WPARAM hdc, LPARAM control)
{
    const UINT type = message - WM_CTLCOLOREDIT + CTLCOLOR_EDIT;
    HWND child = reinterpret_cast<HWND>(control);
    if (child != hwnd && LiveRecord(child)) {
        if (LRESULT brush = SendMessage(child, WM_REFLECT_BASE + WM_CTLCOLOR, hdc, LPARAM(type)))
            return brush;
    }
    SetTextColor(reinterpret_cast<HDC>(hdc), GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(reinterpret_cast<HDC>(hdc), GetSysColor(COLOR_WINDOW));
    return 0;
}

void EraseBackground(HWND hwnd, WPARAM hdc)
{
    DcRecord* dc = LiveDc(reinterpret_cast<HDC>(hdc));
    QWidget* widget = WidgetOf(hwnd);
    if (dc && dc->painter && widget)
        dc->painter->fillRect(widget->rect(), widget->palette().color(widget->backgroundRole()));
}

} // namespace

LRESULT PlainDefaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, QEvent* event)
{
    WindowRecord* record = LiveRecord(hwnd);
    if (!record)
        return 0;
    switch (message) {
    case WM_PAINT:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_KEYDOWN:
    case WM_KEYUP:
        ToolkitHandling(hwnd, event);
        return 0;
    case WM_SYSKEYDOWN:
        // Only an F10 pressed without Shift opens the window menu on its release: Shift+F10 asks
        // for the context menu, whichever of the two keys comes up first.
        f10Pressed = wParam == VK_F10 && GetKeyState(VK_SHIFT) >= 0;
        if (f10Pressed && OnWayland()) {
            // A Wayland compositor takes a popup only from the press that asked for it (one made
            // on the release is closed at once), so there F10 opens the menu as it goes down.
            f10Pressed = false;
            SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
        } else if (wParam == VK_F4 && (HIWORD(WPARAM(lParam)) & KF_ALTDOWN))
            SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
        else if (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0)
            SendMessage(hwnd, WM_CONTEXTMENU, WPARAM(hwnd), -1);
        return 0;
    case WM_SYSKEYUP: {
        const bool f10 = wParam == VK_F10 && f10Pressed;
        if (wParam == VK_F10)
            f10Pressed = false;
        // An Alt tap is known only on the release: mutter takes a popup from it, weston closes
        // such a popup at once.
        if (f10 || (wParam == VK_MENU && AltTappedAlone()))
            SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
        return 0;
    }
    case WM_SYSCHAR:
        if (wParam == ' ')
            SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, ' ');
        return 0;
    case WM_SYSCOMMAND:
        return SystemCommand(hwnd, UINT(wParam & 0xFFF0), lParam);
    case WM_NCLBUTTONDBLCLK:
        // A double click on the caption of a window with a maximise box maximises it, or
        // restores it when it is maximised or minimised; elsewhere it does nothing.
        if (wParam == HTCAPTION && !record->parent && (record->style & WS_MAXIMIZEBOX))
            SendMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) || IsIconic(hwnd) ? SC_RESTORE : SC_MAXIMIZE, lParam);
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_CONTEXTMENU:
        if (record->parent)
            SendMessage(record->parent, WM_CONTEXTMENU, wParam, lParam);
        return 0;
    case WM_SETTEXT:
        if (record->parent)
            record->textUtf8 = TextFromParam(lParam).toStdString();
        else if (QWidget* widget = WidgetOf(hwnd))
            widget->setWindowTitle(TextFromParam(lParam));
        return TRUE;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        QString text = record->parent ? QString::fromStdString(record->textUtf8)
                                      : (WidgetOf(hwnd) ? WidgetOf(hwnd)->windowTitle() : QString());
        return message == WM_GETTEXT ? CopyTextToParam(text, wParam, lParam) : TextLengthOf(text);
    }
    case WM_SETICON:
        return SetWindowIcon(hwnd, wParam, reinterpret_cast<HICON>(lParam));
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        return ControlColour(hwnd, message, wParam, lParam);
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND:
        EraseBackground(hwnd, wParam);
        return TRUE;
    default:
        return 0;
    }
}
