// Messages on standard error, one line each, prefixed with the program's name.

#include "cli/report.h"

#include <cstdarg>
#include <cstdio>

void Report(const char* format, ...)
{
    // One buffer and one write, so that a message is never split among other programs' output.
    char message[1024];
    int length = std::snprintf(message, sizeof message, "nuvrel-solve: ");
    va_list args;
    va_start(args, format);
    const int body = std::vsnprintf(message + length, sizeof message - length - 1, format, args);
    va_end(args);
    if (body > 0)
        length += body;
    if (length > static_cast<int>(sizeof message) - 2)
        length = static_cast<int>(sizeof message) - 2;
    message[length++] = '\n';
    std::fwrite(message, 1, length, stderr);
}
