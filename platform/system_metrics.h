#pragma once
// System metrics, with the standard Win32 indexes.
// On Windows the system's own declarations; elsewhere the layer's, written out here.
#ifdef _WIN32
#include <windows.h>
#else

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;

// The standard icon is 32 x 32 and the small one 16 x 16; screen sizes are the primary
// screen's (0 before the toolkit runs); 0 for an index the layer does not know.
int GetSystemMetrics(int index);

#endif
