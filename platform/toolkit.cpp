// The toolkit's start and end. What the layer holds of the toolkit is released before the
// toolkit goes: windows still open, widgets awaiting deletion, icons, the posted-message
// receiver. The process-lifetime objects of the program are destroyed after the toolkit and
// must find nothing of it left.

#include "platform/toolkit.h"

#include "platform/accessibility.h"
#include "platform/message_internal.h"
#include "platform/painting_internal.h"
#include "platform/window_api.h"
#include "platform/window_internal.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

int argumentCount = 1;
char* arguments[2] = {nullptr, nullptr};

void ShutDownLayer()
{
    for (HWND hwnd : AllWindows()) {
        WindowRecord* record = LiveRecord(hwnd);
        if (record && !record->parent)
            DestroyWindow(hwnd);
    }
    ReapDestroyedWidgets();
    ReleaseIcons();
    DeletePostedMessageReceiver();
}

} // namespace

std::unique_ptr<QApplication> StartToolkit(const char* programName)
{
    arguments[0] = const_cast<char*>(programName);
    auto application = std::make_unique<QApplication>(argumentCount, arguments);
    qAddPostRoutine(ShutDownLayer);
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
