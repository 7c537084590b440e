#pragma once
// Making a layer window: what its creation asks for, and the widgets of the control windows.

#include "platform/qt/window_record.h"
#include "platform/wintypes.h"

#include <QRect>

#include <memory>
#include <string>

class CWnd;
class QFont;
class QWidget;

struct WindowCreation {
    WindowKind kind = WindowKind::Plain;
    DWORD style = 0;
    DWORD exStyle = 0;
    // A child's rectangle in its parent's client pixels; a top-level window's client area,
    // placed on the screen.
    QRect rect;
    HWND parent = nullptr;
    HWND owner = nullptr;
    int id = 0;
    std::string textUtf8;
    unsigned iconId = 0;             // an SS_ICON static's icon resource
    const QFont* font = nullptr;     // null: the application's default font
    CWnd* wnd = nullptr;
    std::unique_ptr<CWnd> ownedWnd;  // when the layer makes the object itself
    bool showWhenVisible = true;     // dialogs are shown by the dialog manager after WM_INITDIALOG
};

// The predefined window classes by name ("EDIT", "BUTTON", "STATIC", any case); a plain
// window for any other name.
WindowKind KindOfClassName(const std::string& name);

// Null when the toolkit is not running or WM_CREATE refuses the window.
HWND CreateLayerWindow(WindowCreation creation);

// The widgets of the control windows, each made in its control's file.
QWidget* CreateButtonWidget(HWND hwnd, const WindowCreation& creation, QWidget* parent);
QWidget* CreateStaticWidget(HWND hwnd, const WindowCreation& creation, QWidget* parent);
QWidget* CreateEditWidget(HWND hwnd, const WindowCreation& creation, QWidget* parent);
