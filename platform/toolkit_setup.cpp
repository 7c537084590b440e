#include "platform/toolkit_setup.h"

#include <QApplication>
#include <QFont>

namespace {

int g_argc = 1;
char* g_argv[2] = {nullptr, nullptr};

} // namespace

std::unique_ptr<QApplication> StartToolkit(const char* programName)
{
    g_argv[0] = const_cast<char*>(programName);
    auto application = std::make_unique<QApplication>(g_argc, g_argv);
    // The templates' face, a Song-style face with the same base units.
    QFont::insertSubstitution(QString::fromUtf8("宋体"), QStringLiteral("AR PL UMing CN"));
    return application;
}
