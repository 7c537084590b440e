// What the harness test runs under Wine: prints each argument after the first in brackets, one
// a line, and exits with the first as its status, so the test sees both come through.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    for (int i = 2; i < argc; ++i)
        std::printf("[%s]\n", argv[i]);
    return argc > 1 ? std::atoi(argv[1]) : 0;
}
