#pragma once
// The layer's windows as assistive technology sees them (accessibility.cpp).

// The roles the accessibility bridge cannot tell from the widgets alone: a dialog's widget is
// a plain one to it. The toolkit's start installs them.
void InstallAccessibleRoles();
