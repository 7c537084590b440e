/*
 * Disables an owner window until Release or the destructor, whichever comes first.
 */
#include "platform/modal_owner_p.h"

#include "platform/window_api.h"
#include "platform/window_lifetime_p.h"
#include "platform/window_record_p.h"

#include <QWidget>

// An owner already disabled, say by an outer lock, is still disabled after this one's Release.
ModalOwnerLock::ModalOwnerLock(HWND owner)
    : m_owner(owner), m_focus(GetFocus()), m_disabled(owner && IsWindowEnabled(owner))
{
    if (m_disabled)
        EnableWindow(owner, FALSE);
}

void ModalOwnerLock::Release()
{
    if (!m_disabled)
        return;
    m_disabled = false;
    if (!IsWindow(m_owner))
        return;
    EnableWindow(m_owner, TRUE);
    if (QWidget* widget = WidgetOf(m_owner))
        widget->activateWindow();
    // Comes after the activation, which can itself move the focus.
    if (m_focus && IsWindow(m_focus) && TopLevelOf(m_focus) == m_owner)
        SetFocus(m_focus);
}
