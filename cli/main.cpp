// trwk: compile, extract and list navaid files from the command line.
#include <cstdio>

int main()
{
    std::fputs("usage: trwk list FILE [--seconds]\n", stderr);
    return 2;
}
