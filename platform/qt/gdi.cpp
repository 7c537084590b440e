#include "platform/gdi.h"

#include "platform/qt/live_records.h"

#include <new>

struct BrushRecord {
    COLORREF color;
};

namespace {

// The classic (pre-theme) system colour scheme, indexed by COLOR_*.
constexpr COLORREF kClassicColours[] = {
    0x00C0C0C0, // COLOR_SCROLLBAR
    0x00808000, // COLOR_BACKGROUND
    0x00800000, // COLOR_ACTIVECAPTION
    0x00808080, // COLOR_INACTIVECAPTION
    0x00C0C0C0, // COLOR_MENU
    0x00FFFFFF, // COLOR_WINDOW
    0x00000000, // COLOR_WINDOWFRAME
    0x00000000, // COLOR_MENUTEXT
    0x00000000, // COLOR_WINDOWTEXT
    0x00FFFFFF, // COLOR_CAPTIONTEXT
    0x00C0C0C0, // COLOR_ACTIVEBORDER
    0x00C0C0C0, // COLOR_INACTIVEBORDER
    0x00808080, // COLOR_APPWORKSPACE
    0x00800000, // COLOR_HIGHLIGHT
    0x00FFFFFF, // COLOR_HIGHLIGHTTEXT
    0x00C0C0C0, // COLOR_BTNFACE
    0x00808080, // COLOR_BTNSHADOW
    0x00808080, // COLOR_GRAYTEXT
    0x00000000, // COLOR_BTNTEXT
    0x00C0C0C0, // COLOR_INACTIVECAPTIONTEXT
    0x00FFFFFF, // COLOR_BTNHIGHLIGHT
};

// Never destroyed: brushes held by static objects are freed during static destruction,
// possibly after this file's own statics would have gone.
LiveRecords<BrushRecord>& LiveBrushes()
{
    static auto* live = new LiveRecords<BrushRecord>;
    return *live;
}

} // namespace

COLORREF GetSysColor(int index)
{
    if (index < 0 || index >= int(sizeof kClassicColours / sizeof kClassicColours[0]))
        return 0;
    return kClassicColours[index];
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto* brush = new (std::nothrow) BrushRecord{color & 0x00FFFFFF};
    if (!brush)
        return nullptr;
    try {
        LiveBrushes().Add(brush);
    } catch (const std::bad_alloc&) {
        delete brush;
        return nullptr;
    }
    return brush;
}

BOOL DeleteObject(HGDIOBJ object)
{
    BrushRecord* brush = LiveBrushes().Find(object);
    if (!brush)
        return FALSE;
    LiveBrushes().Remove(brush);
    delete brush;
    return TRUE;
}

COLORREF BrushColor(HBRUSH brush)
{
    const BrushRecord* record = LiveBrushes().Find(brush);
    return record ? record->color : CLR_INVALID;
}

int LiveBrushCount()
{
    return static_cast<int>(LiveBrushes().Count());
}
