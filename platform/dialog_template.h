#pragma once
// A dialog template (classic DLGTEMPLATE or extended DLGTEMPLATEEX) decoded from its bytes.

#include "platform/resources.h"

#include <string>
#include <vector>

// A name-or-ordinal field: an ordinal when `isOrdinal`, otherwise UTF-8 text (possibly empty).
struct SzOrOrd {
    bool isOrdinal = false;
    WORD ordinal = 0;
    std::string text;
};

struct DialogItemTemplate {
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    int id = 0;          // -1 for 0xFFFF in a classic template
    SzOrOrd windowClass; // ordinal 0x80 Button, 0x81 Edit, 0x82 Static, ...
    SzOrOrd title;       // ordinal: a resource id (an SS_ICON static's icon)
    std::vector<BYTE> creationData;
};

struct DialogTemplate {
    bool extended = false;
    WORD version = 0;   // extended only (1)
    WORD signature = 0; // extended only (0xFFFF)
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    SzOrOrd menu;
    SzOrOrd windowClass;
    std::string title;
    // Present when DS_SETFONT is in style.
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::string typeface;
    std::vector<DialogItemTemplate> items;
};

// Decodes either form; the form is told apart by the extended signature (version 1, 0xFFFF).
// Texts come back as UTF-8, positions and sizes in dialog units. Fields the classic form does
// not have (version, signature, help ids, weight, italic, charset) stay 0; without DS_SETFONT
// the font fields stay 0 and empty. `creationData` holds the bytes after an item's count word.
// False, with `out` untouched, on bytes that are not a well-formed template (including any
// truncation).
bool ParseDialogTemplate(ResourceData bytes, DialogTemplate& out);
