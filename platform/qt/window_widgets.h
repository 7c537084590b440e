#pragma once
// A window's toolkit widget and back: all that code outside the layer (the program's tests,
// which drive the real widgets) needs of the back-end.

#include "platform/wintypes.h"

class QObject;
class QWidget;

// The widget of a live window; null otherwise.
QWidget* WidgetOf(HWND hwnd);
// The window of a layer widget; null for any other widget.
HWND WindowOfWidget(const QObject* widget);
