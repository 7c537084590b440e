/*
 * Keeps the process-wide registry of window records and turns handles into records by looking them
 * up there. A handle is the record's own address, so LiveRecord checks it against the live set
 * before anything dereferences it, and the parent, top-level and widget lookups go through that
 * check. Registering and unregistering change the ordered list and the set together.
 */
#include "platform/window_record_p.h"

#include "platform/dialog_state_p.h"
#include "platform/edit_state_p.h"
#include "platform/layer_widget_p.h"
#include "platform/menu.h"
#include "platform/menu_record_p.h"
#include "platform/window.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Insertion order matters to AllWindows (owned windows are destroyed in creation order).
std::vector<WindowRecord*>& Records()
{
    static std::vector<WindowRecord*> records;
    return records;
}

std::unordered_set<WindowRecord*>& LiveSet()
{
    static std::unordered_set<WindowRecord*> live;
    return live;
}

} // namespace

WindowRecord::WindowRecord() = default;
WindowRecord::~WindowRecord() = default;

WindowRecord* LiveRecord(HWND hwnd)
{
    auto* record = reinterpret_cast<WindowRecord*>(hwnd);
    if (!record || LiveSet().count(record) == 0)
        return nullptr;
    return record;
}

void RegisterRecord(WindowRecord* record)
{
    Records().push_back(record);
    LiveSet().insert(record);
}

void UnregisterRecord(WindowRecord* record)
{
    auto& records = Records();
    // remove keeps the order of the records that stay, which AllWindows hands on.
    records.erase(std::remove(records.begin(), records.end(), record), records.end());
    LiveSet().erase(record);
}

std::vector<HWND> AllWindows()
{
    // A separate copy, so a caller can destroy windows while walking it.
    std::vector<HWND> handles;
    for (WindowRecord* record : Records())
        handles.push_back(HandleOf(record));
    return handles;
}

HWND ParentOf(HWND hwnd)
{
    WindowRecord* record = LiveRecord(hwnd);
    return record && LiveRecord(record->parent) ? record->parent : nullptr;
}

HWND TopLevelOf(HWND hwnd)
{
    WindowRecord* record = LiveRecord(hwnd);
    // A parent that is no longer live ends the climb, and the last live record reached is the
    // result.
    while (record && record->parent) {
        WindowRecord* parent = LiveRecord(record->parent);
        if (!parent)
            break;
        record = parent;
    }
    return record ? HandleOf(record) : nullptr;
}

HWND WindowOfWidget(const QObject* widget)
{
    auto* layerWidget = dynamic_cast<const LayerWidget*>(widget);
    return layerWidget && LiveRecord(layerWidget->hwnd) ? layerWidget->hwnd : nullptr;
}
