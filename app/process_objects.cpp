// The objects that live for the whole process. They are defined here together, in one
// translation unit, because only within one is the order fixed: constructed in the order
// written (the application first, so it is registered before anything else exists), destroyed
// in reverse.

#include "app/process_objects.h"
#include "app/puzzle_app.h"

CPuzzleApp g_app;
CCellEdit g_cells[81];
CString g_strSnapshot[81];
