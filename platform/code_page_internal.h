#pragma once
// One character between code page 936 and UTF-8, from the system's own tables. CString's
// conversions go character by character through this, so that each character that cannot be
// carried over becomes exactly one "?" on every back-end.

#include <string>
#include <string_view>

enum class CodePageDirection { kCp936ToUtf8, kUtf8ToCp936 };

// Appends the converted character to `out`; false, with `out` unchanged, when the target
// cannot hold it. `in` is one whole, well-formed character of the source encoding.
bool ConvertCharacter(CodePageDirection direction, std::string_view in, std::string& out);
