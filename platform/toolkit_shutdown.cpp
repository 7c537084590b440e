/*
 * Registers, once per application object, a routine that Qt runs as that object is destroyed,
 * closing windows before the widgets they leave behind are reaped.
 */
#include "platform/toolkit_shutdown_p.h"

#include "platform/widget_disposal_p.h"
#include "platform/window_api.h"
#include "platform/window_record_p.h"

#include <QCoreApplication>

namespace {

QCoreApplication* g_hookedApplication = nullptr;

void ShutDownLayer()
{
    for (HWND hwnd : AllWindows()) {
        // Looked up afresh, since destroying one window may take later ones with it.
        WindowRecord* record = LiveRecord(hwnd);
        if (record && !record->parent)
            DestroyWindow(hwnd);
    }
    ReapDestroyedWidgets();
    ReleaseIcons();
    DeletePostedMessageReceiver();
    // Lets a later application object be hooked again.
    g_hookedApplication = nullptr;
}

} // namespace

void EnsureToolkitShutdownHook()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || application == g_hookedApplication)
        return;
    g_hookedApplication = application;
    qAddPostRoutine(ShutDownLayer);
}
