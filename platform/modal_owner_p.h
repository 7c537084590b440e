#pragma once
// While a modal window is open its owner takes no input. When it closes, the owner is enabled
// again before the modal window goes, so that the owner is the window activated, and the focus
// returns to the control that had it, as the dialog manager restores it on reactivation.

#include "platform/wintypes.h"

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
