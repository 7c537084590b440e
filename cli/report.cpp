#include "cli/report.h"

#include <cstdarg>
#include <cstdio>

void Report(const char* pszFormat, ...)
{
    // One buffer and one write, so that a message is never split among other programs' output.
    char szMessage[1024];
    int nLength = std::snprintf(szMessage, sizeof szMessage, "nuvrel-solve: ");
    va_list args;
    va_start(args, pszFormat);
    const int nBody = std::vsnprintf(szMessage + nLength, sizeof szMessage - nLength - 1, pszFormat, args);
    va_end(args);
    if (nBody > 0)
        nLength += nBody;
    if (nLength > static_cast<int>(sizeof szMessage) - 2)
        nLength = static_cast<int>(sizeof szMessage) - 2;
    szMessage[nLength++] = '\n';
    std::fwrite(szMessage, 1, nLength, stderr);
}
