// The process entry: the toolkit, then the framework's entry. Static constructors have run
// before it; static destructors run after the toolkit is gone.

#include "platform/messages.h"
#include "platform/styles.h"
#include "platform/toolkit_setup.h"
#include "platform/win_app.h"

#include <QApplication>

int main(int, char** argv)
{
    int code = 0;
    {
        std::unique_ptr<QApplication> application = StartToolkit(argv[0]);
        char noArguments[] = "";
        code = AfxWinMain(AfxGetInstanceHandle(), nullptr, noArguments, SW_SHOWNORMAL);
    }
    return code;
}
