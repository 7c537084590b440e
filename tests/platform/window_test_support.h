#pragma once
// Small helpers for driving layer windows with real toolkit events.

#include "platform/dialog_template.h"
#include "platform/framework.h"
#include "platform/qt/window_widgets.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

inline QWidget* Widget(HWND hwnd) { return WidgetOf(hwnd); }
inline QWidget* Widget(const CWnd& wnd) { return WidgetOf(wnd.m_hWnd); }

inline void Press(HWND hwnd, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(WidgetOf(hwnd), key, mods);
}

inline void Type(HWND hwnd, char c)
{
    QTest::keyClick(WidgetOf(hwnd), c);
}

inline std::string TextOf(HWND hwnd)
{
    char buffer[256] = {};
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

// Runs `actions` from inside the dialog's modal loop; a dialog still open after the actions
// and a grace period is ended with -2, so that a fault fails the test instead of hanging it.
inline INT_PTR RunModal(CDialog& dialog, std::function<void()> actions)
{
    QTimer::singleShot(0, [actions] { actions(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&dialog] {
        if (dialog.m_hWnd)
            dialog.EndDialog(-2);
    });
    watchdog.start(5000);
    return dialog.DoModal();
}

inline DialogItemTemplate Item(WORD classOrdinal, int id, DWORD style, short x, short y, short cx, short cy,
                               const std::string& text = {})
{
    DialogItemTemplate item;
    item.windowClass.isOrdinal = true;
    item.windowClass.ordinal = classOrdinal;
    item.id = id;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.title.text = text;
    return item;
}

constexpr WORD kButtonClass = 0x80;
constexpr WORD kEditClass = 0x81;
constexpr WORD kStaticClass = 0x82;

inline DialogTemplate SongDialog(short cx, short cy, std::vector<DialogItemTemplate> items)
{
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.cx = cx;
    t.cy = cy;
    t.title = "Test";
    t.pointSize = 9;
    t.typeface = "宋体";
    t.items = std::move(items);
    return t;
}
