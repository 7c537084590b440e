// What the layer adds to the system's brushes.

#include "platform/gdi.h"

COLORREF BrushColor(HBRUSH brush)
{
    LOGBRUSH logBrush{};
    if (!brush || GetObjectW(brush, sizeof logBrush, &logBrush) != int(sizeof logBrush) || logBrush.lbStyle != BS_SOLID)
        return CLR_INVALID;
    return logBrush.lbColor;
}
