/*
 * Writes the formatted message first, then throws the status as Stop.
 */
#include "runtime/stop.h"

#include <cstdarg>

void fail(int status, std::FILE* stream, const char* fmt, ...) {
    std::va_list ap;
    va_start(ap, fmt);
    std::vfprintf(stream, fmt, ap);
    va_end(ap);
    throw Stop{status};
}
