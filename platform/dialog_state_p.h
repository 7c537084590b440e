#pragma once
// What a dialog window keeps beyond a plain window: its font and base units, its default
// button, and its modal run while DoModal runs it.

#include "platform/wintypes.h"

#include <QFont>

struct ModalRun;

struct DialogState {
    QFont font;
    int baseUnitX = 0;
    int baseUnitY = 0;
    int defaultId = 0; // set by DM_SETDEFID; 0: the BS_DEFPUSHBUTTON control, if any
    ModalRun* modalRun = nullptr;
};
