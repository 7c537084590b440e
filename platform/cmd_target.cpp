/*
 * Finds the handler for a message by walking a chain of static tables, from the map of the
 * object's own class to the root map here. Commands take the same walk: OnCmdMsg packs its id and
 * code into a WM_COMMAND wParam.
 */
#include "platform/cmd_target.h"

#include "platform/messages.h"

CCmdTarget::~CCmdTarget() = default;

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The null handler ends this table at once, and the null baseMap then ends the whole search.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

BOOL CCmdTarget::DispatchToMessageMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->baseMap ? map->baseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->entries; entry->handler; ++entry) {
            if (entry->message != message)
                continue;
            // A command entry takes only its control id with its notification code.
            if (message == WM_COMMAND && (entry->id != LOWORD(wParam) || entry->code != HIWORD(wParam)))
                continue;
            result = entry->handler(this, wParam, lParam);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, UINT code)
{
    LRESULT result = 0;
    return DispatchToMessageMap(WM_COMMAND, MAKEWPARAM(WORD(id), WORD(code)), 0, result);
}
