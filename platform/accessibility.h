#pragma once
// Dynamic annotation, as the platform's accessibility property service offers it
// (SetHwndPropStr): a program gives a window an accessible name or description where the
// window's own text does not say what it is. Screen readers read the annotation through the
// toolkit's accessibility bridge. The program annotates when what a window stands for is set
// or changes, rather than the layer asking it: the layer knows windows, not what they mean.

#include "platform/wintypes.h"

// The property ids: on Windows the system's own (GUIDs, from oleacc.h).
#ifdef _WIN32
#include <oleacc.h>
#else
enum MSAAPROPID {
    PROPID_ACC_NAME,
    PROPID_ACC_DESCRIPTION,
};
#endif

// Annotates the window itself (the platform's OBJID_CLIENT, CHILDID_SELF); `str` is in the
// program's code page, as every window text.
void SetHwndPropStr(HWND hwnd, MSAAPROPID idProp, LPCTSTR str);
