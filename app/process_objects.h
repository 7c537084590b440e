#pragma once
// The cells and the entry snapshot, which live for the whole process. They are defined with
// the application object in process_objects.cpp, the one translation unit that fixes their
// order.

#include "app/cell_edit.h"
#include "platform/cstring.h"

// Row-major: the cell in row r, column c is element r * 9 + c.
extern CCellEdit g_cells[81];
// Each cell's text at the last capture; a non-empty entry marks a cell the user filled.
extern CString g_strSnapshot[81];
