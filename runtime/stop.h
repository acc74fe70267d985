// The one way a run ends early: a message, then an exit exception that main catches.
#pragma once

#include <cstdio>

// Carries the exit status out of the converter to main.
struct Stop {
    int status;
};

// Prints one message (printf format) on the given stream and throws Stop{status}.
[[noreturn]] void fail(int status, std::FILE* stream, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));
