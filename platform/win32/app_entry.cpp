// The process entry of the window program. The runtime has run the static constructors before
// it and runs the static destructors after it.

#include "platform/win_app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand)
{
    return AfxWinMain(instance, previous, commandLine, showCommand);
}
