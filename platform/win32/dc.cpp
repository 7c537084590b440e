// Drawing contexts on the system's: a CPaintDC is the object of its context while it lives;
// any other context gets a wrapper object kept with its handle (the system hands out contexts
// from a small cache, so few are ever kept).

#include "platform/dc.h"

#include "platform/window.h"

#include <memory>
#include <unordered_map>

namespace {

std::unordered_map<HDC, CDC*>& Owners()
{
    static std::unordered_map<HDC, CDC*> owners;
    return owners;
}

} // namespace

CDC* CDC::FromHandle(HDC hdc)
{
    if (!hdc)
        return nullptr;
    if (const auto owner = Owners().find(hdc); owner != Owners().end())
        return owner->second;
    thread_local std::unordered_map<HDC, std::unique_ptr<CDC>> wrappers;
    std::unique_ptr<CDC>& wrapper = wrappers[hdc];
    if (!wrapper) {
        wrapper = std::make_unique<CDC>();
        wrapper->m_hDC = hdc;
    }
    return wrapper.get();
}

CPaintDC::CPaintDC(CWnd* window)
{
    m_hWnd = window ? window->m_hWnd : nullptr;
    m_hDC = BeginPaint(m_hWnd, &m_ps);
    if (m_hDC)
        Owners()[m_hDC] = this;
}

CPaintDC::~CPaintDC()
{
    if (m_hDC)
        Owners().erase(m_hDC);
    EndPaint(m_hWnd, &m_ps);
}
