#pragma once
// Building a dialog window from a template: the dialog, then its controls in template order
// (which is the tab order and the z-order), then WM_INITDIALOG, then its place on the screen.

#include "platform/wintypes.h"

class CWnd;
struct DialogTemplate;
struct ModalRun;

// Null when the window cannot be made. The window is not shown yet.
HWND CreateDialogWindow(const DialogTemplate& dialogTemplate, CWnd* dialog, HWND owner, ModalRun* run);
