#pragma once
// The root of every class that takes messages: its message map, chained to its base class's.

#include "platform/wintypes.h"

class CCmdTarget;

// One map entry. For WM_COMMAND, `code` and `id` must both match (the notification code is
// the high word of wParam, the control id its low word); other messages match on `message`.
// `handler` cracks the parameters and calls the bound member; a null handler ends the table.
struct AFX_MSGMAP_ENTRY {
    UINT message;
    UINT code;
    UINT id;
    LRESULT (*handler)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*baseMap)(); // null for the root
    const AFX_MSGMAP_ENTRY* entries;
};

class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget();

    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Runs the first entry that takes the message, searching the most derived class's map first
    // and then each base class's; FALSE when no entry takes it.
    BOOL DispatchToMessageMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // A command (WM_COMMAND with notification code 0) routed to this target's map.
    virtual BOOL OnCmdMsg(UINT id, UINT code);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
};
