#include "app/cell_navigation.h"

#include "platform/virtual_keys.h"

int NavigationTarget(const CELLKEYINFO& info)
{
    int r = info.nRow;
    int c = info.nCol;
    if (r < 0 || r > 8 || c < 0 || c > 8)
        return -1;
    // Signed comparisons on the key code: a negative code is simply no arrow key.
    switch (info.nKey) {
    case int(VK_LEFT):
        c = c < 1 ? 8 : c - 1;
        break;
    case int(VK_UP):
        r = r < 1 ? 8 : r - 1;
        break;
    case int(VK_RIGHT):
        c = c > 7 ? 0 : c + 1;
        break;
    case int(VK_DOWN):
        r = r > 7 ? 0 : r + 1;
        break;
    default:
        return -1;
    }
    return r * 9 + c;
}
