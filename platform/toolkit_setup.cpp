#include "platform/toolkit_setup.h"

#include "platform/accessibility.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

int g_argc = 1;
char* g_argv[2] = {nullptr, nullptr};

} // namespace

std::unique_ptr<QApplication> StartToolkit(const char* programName)
{
    g_argv[0] = const_cast<char*>(programName);
    auto application = std::make_unique<QApplication>(g_argc, g_argv);
    // The framework ends the application when its main window is destroyed, not the toolkit
    // when its last window closes (a message box closing would end every later loop).
    application->setQuitOnLastWindowClosed(false);
    // The templates' face, a Song-style face with the same base units.
    QFont::insertSubstitution(QString::fromUtf8("宋体"), QStringLiteral("AR PL UMing CN"));
    InstallAccessibleRoles();
    // The toolkit's own texts (an edit's context menu) in the program's language, when the
    // translations are installed; its default texts otherwise.
    auto* translator = new QTranslator(application.get());
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    return application;
}
