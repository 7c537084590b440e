#pragma once
// What an edit window keeps beyond its widget.

#include "platform/wintypes.h"

struct EditState {
    // The classic default limit of a single-line edit control.
    static constexpr int kDefaultLimit = 30000;
    int limit = kDefaultLimit;
    // The lead byte of a two-byte code page 936 character arriving as two WM_CHARs.
    int pendingLeadByte = -1;
};
