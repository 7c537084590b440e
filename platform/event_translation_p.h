#pragma once
// Toolkit events become window messages at one place: an event filter on each window's widget.

class QWidget;

void InstallEventTranslation(QWidget* widget);
void RemoveEventTranslation(QWidget* widget);
