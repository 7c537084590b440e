#pragma once
// Icons loaded from the program's icon groups. An icon handle is the layer's record of one
// image, the one of the system's standard icon size; loading the same group again gives the
// same handle, which lives as long as the toolkit.

#include "platform/wintypes.h"

// Icon group `name` (MAKEINTRESOURCE(id)) of the module; null when there is none.
HICON LoadIcon(HINSTANCE module, LPCTSTR name);
// The icon's pixel size; {0, 0} for a null handle.
POINT IconSize(HICON icon);
