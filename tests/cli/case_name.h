#pragma once

#include <algorithm>
#include <string>

// A parameterised case's description as a test name: GoogleTest allows no blanks there.
inline std::string CaseName(const char* pszWhat)
{
    std::string strName = pszWhat;
    std::replace(strName.begin(), strName.end(), ' ', '_');
    return strName;
}
