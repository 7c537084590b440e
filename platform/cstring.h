#pragma once
// Narrow text in the program's code page 936, as the program's own strings are held.
// Conversion to Unicode happens only where text meets the toolkit.

#include "platform/wintypes.h"

#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(LPCTSTR text) : m_text(text ? text : "") {}
    CString(const char* text, int length) : m_text(text, static_cast<std::size_t>(length)) {}

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    operator LPCTSTR() const { return m_text.c_str(); }
    char operator[](int i) const { return m_text[static_cast<std::size_t>(i)]; }

    CString& operator=(LPCTSTR text);
    CString& operator+=(const CString& other);
    friend CString operator+(const CString& a, const CString& b);
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator!=(const CString& a, const CString& b) { return a.m_text != b.m_text; }
    int Compare(LPCTSTR text) const;

    // printf-style formatting into this string.
    void Format(LPCTSTR format, ...) __attribute__((format(printf, 2, 3)));
    // Loads string table entry `id` (language 2052); FALSE and empty when there is none.
    BOOL LoadString(UINT id);

    const std::string& str() const { return m_text; }

private:
    std::string m_text;
};

// Code page 936 <-> UTF-8. What the target cannot hold becomes "?"; never undefined bytes.
std::string Cp936ToUtf8(std::string_view cp936);
std::string Utf8ToCp936(std::string_view utf8);
