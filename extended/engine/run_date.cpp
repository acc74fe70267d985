#include "extended/engine/run_date.h"

#include <cstdlib>

// The date LaTeX would run on: today, or the one SOURCE_DATE_EPOCH gives
// (seconds since 1970, the convention of reproducible builds).
std::tm date_of_run() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
        char* end = nullptr;
        const long long seconds = std::strtoll(epoch, &end, 10);
        if (end && *end == '\0' && seconds >= 0) {
            now = static_cast<std::time_t>(seconds);
            gmtime_r(&now, &tm);
            return tm;
        }
    }
    localtime_r(&now, &tm);
    return tm;
}

int date_part(std::string_view name) {
    const std::tm tm = date_of_run();
    return name == "year" ? tm.tm_year + 1900 : name == "month" ? tm.tm_mon + 1 : tm.tm_mday;
}
