// The process entry: the toolkit, then the framework's entry. Static constructors have run
// before it; static destructors run after the toolkit is gone.

#include "platform/messages.h"
#include "platform/qt/toolkit.h"
#include "platform/styles.h"
#include "platform/win_app.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Without a display the toolkit would abort with a message about platform plugins; say plainly
// what is missing and how to run the program anyway.
bool HasDisplay()
{
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

const char* BaseName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

} // namespace

int main(int, char** argv)
{
    if (!HasDisplay()) {
        std::fprintf(stderr, "%s: no graphical display (DISPLAY is not set); run it on a desktop, or under a virtual one: xvfb-run -a %s\n",
                     BaseName(argv[0]), argv[0]);
        return 1;
    }
    int code = 0;
    {
        std::unique_ptr<QApplication> application = StartToolkit(argv[0]);
        // The desktop entry's name (the application id), for a desktop that matches windows by it.
        QGuiApplication::setDesktopFileName(QStringLiteral("io.github.nuvrel.Nuvrel"));
        char noArguments[] = "";
        code = AfxWinMain(AfxGetInstanceHandle(), nullptr, noArguments, SW_SHOWNORMAL);
    }
    return code;
}
