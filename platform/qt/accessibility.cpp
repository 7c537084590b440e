// What the toolkit's accessibility bridge reports about layer windows beyond its own defaults:
// the program's annotations, and the dialog role of dialogs. Controls keep the toolkit's own
// interfaces, so a push button is named by its text and an edit's value is its text.

#include "platform/accessibility.h"

#include "platform/cstring.h"
#include "platform/qt/accessibility_internal.h"
#include "platform/qt/layer_widget.h"
#include "platform/qt/window_record.h"

#include <QAccessibleWidget>

namespace {

// A dialog's widget is a plain top-level widget, which the toolkit reports as a client area;
// only the window record knows it is a dialog.
QAccessibleInterface* DialogInterface(const QString&, QObject* object)
{
    LayerWidget* layerWidget = AsLayerWidget(object);
    WindowRecord* record = layerWidget ? LiveRecord(layerWidget->hwnd) : nullptr;
    if (!record || record->kind != WindowKind::Dialog)
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
}

} // namespace

void SetHwndPropStr(HWND hwnd, MSAAPROPID idProp, LPCTSTR str)
{
    QWidget* widget = WidgetOf(hwnd);
    if (!widget)
        return;
    const QString text = QString::fromStdString(Cp936ToUtf8(str ? str : ""));
    // The toolkit tells the bridge of the change itself.
    switch (idProp) {
    case PROPID_ACC_NAME:
        widget->setAccessibleName(text);
        break;
    case PROPID_ACC_DESCRIPTION:
        widget->setAccessibleDescription(text);
        break;
    }
}

void InstallAccessibleRoles()
{
    QAccessible::installFactory(DialogInterface);
}
