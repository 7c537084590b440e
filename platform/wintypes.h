#pragma once
// The basic Win32 types and handles, as the program code spells them: on Windows the system's
// own declarations; elsewhere the layer's, written out here, with handles as opaque pointers to
// the layer's own records.

#ifdef _WIN32
#include <windows.h>
#else

#include <cstddef>
#include <cstdint>

using BOOL = int;
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using LPVOID = void*;

using LPCTSTR = const char*;
using LPTSTR = char*;

struct WindowRecord;
struct BrushRecord;
struct IconRecord;
struct MenuRecord;
struct DcRecord;
struct ModuleRecord;

using HWND = WindowRecord*;
using HBRUSH = BrushRecord*;
using HICON = IconRecord*;
using HCURSOR = IconRecord*;
using HMENU = MenuRecord*;
using HDC = DcRecord*;
using HINSTANCE = ModuleRecord*;
using HGDIOBJ = void*;

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
struct POINT {
    LONG x;
    LONG y;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPPOINT = POINT*;

constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr DWORD MAKELONG(WORD low, WORD high) { return DWORD(low) | (DWORD(high) << 16); }
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) { return WPARAM(MAKELONG(low, high)); }
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return LPARAM(MAKELONG(low, high)); }

// A numeric resource id passed where a name is expected.
inline LPCTSTR MAKEINTRESOURCE(unsigned id)
{
    return reinterpret_cast<LPCTSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(id)));
}
inline bool IS_INTRESOURCE(LPCTSTR p)
{
    return (reinterpret_cast<std::uintptr_t>(p) >> 16) == 0;
}

#endif
