#pragma once
// What the layer holds of the toolkit is released before the toolkit goes: windows still open,
// widgets awaiting deletion, icons, the posted-message receiver. The process-lifetime objects
// of the program are destroyed after the toolkit and must find nothing of it left.

void EnsureToolkitShutdownHook();

void DeletePostedMessageReceiver();
void ReleaseIcons();
