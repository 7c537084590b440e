#pragma once
// Icons loaded from the program's icon groups. An icon handle is the layer's record of one
// image, the one of the system's standard icon size; loading the same group again gives the
// same handle, which lives as long as the toolkit.

#include "platform/wintypes.h"

#ifndef _WIN32
// Icon group `name` (MAKEINTRESOURCE(id)) of the module; null when there is none. On Windows
// the system's own.
HICON LoadIcon(HINSTANCE module, LPCTSTR name);
#endif

// The icon's pixel size; {0, 0} for a null handle.
POINT IconSize(HICON icon);
