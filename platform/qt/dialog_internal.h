#pragma once
// The dialog manager inside the layer: what a dialog window keeps beyond a plain window, the
// dialog units, the keys a dialog takes before its controls, and the owner a modal window
// locks while it is open.

#include "platform/wintypes.h"

#include <QFont>

class ModalRun;

// MulDiv: a * b / c with the 64-bit product, rounded half away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

struct DialogState {
    ~DialogState();

    QFont font;
    int baseUnitX = 0;
    int baseUnitY = 0;
    // The run of DoModal while it runs the dialog; its owner, DoModal's frame, clears it.
    // A dialog whose window goes ends its run.
    ModalRun* modalRun = nullptr;
};

// TRUE when the dialog that `hwnd` belongs to took the key: Tab and Shift+Tab move among the
// tab stops, Enter clicks the focused push button (else the default button, else IDOK),
// Escape sends IDCANCEL.
bool DialogTakesKey(HWND hwnd, unsigned virtualKey, bool shift, bool control);

// While a modal window is open its owner takes no input. When it closes, the owner is enabled
// again before the modal window goes, so that the owner is the window activated, and the focus
// returns to the control that had it, as the dialog manager restores it on reactivation.
class ModalOwnerLock {
public:
    explicit ModalOwnerLock(HWND owner);
    ModalOwnerLock(const ModalOwnerLock&) = delete;
    ModalOwnerLock& operator=(const ModalOwnerLock&) = delete;
    ~ModalOwnerLock() { Release(); }

    void Release();

private:
    HWND m_owner;
    HWND m_focus;
    bool m_disabled;
};
