#pragma once
// The program's text is code page 936; the system's W functions take UTF-16. Converting here,
// rather than through the A functions, keeps the text right whatever the system's ANSI code
// page is.

#include <string>
#include <string_view>

std::wstring WideFromCp936(std::string_view cp936);
std::string Cp936FromWide(std::wstring_view wide);
