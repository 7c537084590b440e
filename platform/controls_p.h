#pragma once
// The widgets of the control windows.

#include "platform/window_lifetime_p.h"

QWidget* CreateButtonWidget(HWND hwnd, const WindowCreation& creation, QWidget* parent);
QWidget* CreateStaticWidget(HWND hwnd, const WindowCreation& creation, QWidget* parent);
QWidget* CreateEditWidget(HWND hwnd, const WindowCreation& creation, QWidget* parent);

// The WM_COMMAND notification a control sends to its parent.
void NotifyParent(HWND control, WORD code);
