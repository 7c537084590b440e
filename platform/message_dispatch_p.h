#pragma once
// Sending messages: the per-window stack of messages being handled (for Default), messages
// translated from toolkit events, and the per-kind default processing.

#include "platform/window_record_p.h"

class QEvent;

// SendMessage for a message translated from `event`: its default processing is the toolkit's
// own handling of the event.
LRESULT SendTranslatedMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, QEvent* event);

// The toolkit event behind the message the window is handling, when (message, wParam, lParam)
// is that message; null otherwise.
QEvent* EventOfCurrentMessage(const WindowRecord& record, UINT message, WPARAM wParam, LPARAM lParam);

// The default processing of each kind of window. Each falls back on PlainDefaultProc.
LRESULT PlainDefaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, QEvent* event);
LRESULT DialogDefaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, QEvent* event);
LRESULT EditDefaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, QEvent* event);
LRESULT ButtonDefaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, QEvent* event);
LRESULT StaticDefaultProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, QEvent* event);
