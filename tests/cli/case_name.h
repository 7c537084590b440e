#pragma once

#include <algorithm>
#include <string>

// A parameterised case's description as a test name: GoogleTest allows no blanks there.
inline std::string CaseName(const char* what)
{
    std::string name = what;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}
