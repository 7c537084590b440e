// Dynamic annotation through the system's accessibility property service (IAccPropServices),
// which the system's accessibility layer reads for the window's own object. Where the service
// is missing, or COM cannot start on the thread, windows keep their plain accessible names.

#include "platform/accessibility.h"

#include "platform/win32/wide_text.h"

#include <objbase.h>

namespace {

// One service for the process, made on first use on the program's one window thread.
IAccPropServices* Services()
{
    static IAccPropServices* services = [] {
        IAccPropServices* made = nullptr;
        if (SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
            CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                             reinterpret_cast<void**>(&made));
        return made;
    }();
    return services;
}

} // namespace

void SetHwndPropStr(HWND hwnd, MSAAPROPID idProp, LPCTSTR str)
{
    if (!hwnd)
        return;
    if (IAccPropServices* services = Services())
        services->SetHwndPropStr(hwnd, DWORD(OBJID_CLIENT), CHILDID_SELF, idProp, WideFromCp936(str ? str : "").c_str());
}
