// The toolkit's start and end. What the layer holds of the toolkit is released before the
// toolkit goes: windows still open, widgets awaiting deletion, icons, the posted-message
// receiver. The process-lifetime objects of the program are destroyed after the toolkit and
// must find nothing of it left.

#include "platform/qt/toolkit.h"

#include "platform/qt/accessibility_internal.h"
#include "platform/qt/message_internal.h"
#include "platform/qt/painting_internal.h"
#include "platform/qt/widget_dispatch.h"
#include "platform/qt/window_record.h"
#include "platform/window_api.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QRawFont>
#include <QTranslator>

#include <cstdio>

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

// The templates' face "宋体" becomes a Song-style face with the same base units. When that face
// is missing, the face fontconfig prefers for Simplified Chinese keeps the texts readable, at
// the price of other base units, and the user hears why.
void SubstituteSongFace()
{
    const QString song = QStringLiteral("AR PL UMing CN");
    QString face = song;
    if (!QFontDatabase::hasFamily(song)) {
        const QByteArray program = QCoreApplication::applicationName().toLocal8Bit();
        const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        if (chinese.isEmpty()) {
            std::fprintf(stderr, "%s: no installed font covers Simplified Chinese, so the Chinese texts show as boxes; "
                                 "install the font \"%s\" (Debian package fonts-arphic-uming)\n",
                         program.constData(), song.toUtf8().constData());
            return;
        }
        // The face the toolkit draws Simplified Chinese with when the asked one is missing:
        // fontconfig's first choice for the language.
        face = QRawFont::fromFont(QFont(song), QFontDatabase::SimplifiedChinese).familyName();
        for (const QString& family : chinese)
            if (family.compare(face, Qt::CaseInsensitive) == 0)
                face = family;
        std::fprintf(stderr, "%s: the font \"%s\" (Debian package fonts-arphic-uming) is not installed; the Chinese texts use "
                             "\"%s\" instead, and the dialogs' layout may differ, since dialog units come from the font's metrics\n",
                     program.constData(), song.toUtf8().constData(), face.toUtf8().constData());
    }
    QFont::insertSubstitution(QString::fromUtf8("宋体"), face);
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
    SubstituteSongFace();
    InstallAccessibleRoles();
    // The toolkit's own texts (an edit's context menu) in the program's language, when the
    // translations are installed; its default texts otherwise.
    auto* translator = new QTranslator(application.get());
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    return application;
}
