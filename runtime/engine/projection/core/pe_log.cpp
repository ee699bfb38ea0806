/*
 * Filters each report through an on switch and two bit masks, then writes it as one line to
 * standard error or to a file. The settings are read from the environment by the first report and
 * shared by the whole process. After that only the switch changes, which is why it alone is
 * atomic.
 */
#include "projection/core/pe_log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// The defaults cover the six low category bits and severities 1, 2 and 4; the switch stays off
// until a destination is known.
struct Log_settings
{
    int category_mask = 63;
    int severity_mask = 7;
    std::string destination;
    std::atomic<bool> on { false };
};

// An unset or empty variable gives the fallback, but text without a leading number gives 0, a mask
// that lets nothing through.
int mask_from_environment(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

// The settings are allocated once and never destroyed, so a late report still finds them.
// call_once makes other threads wait until both masks and the destination are in place.
Log_settings& settings()
{
    // Reporters on worker threads may log while the process exits.
    static Log_settings& log = *new Log_settings;
    static std::once_flag once;
    std::call_once(once, [] {
        log.category_mask = mask_from_environment("PELOGCATEGORY", 63);
        log.severity_mask = mask_from_environment("PELOGLEVEL", 7);
        const char* file = std::getenv("PELOGFILE");
        if (file != nullptr && *file != '\0') {
            log.destination = file;
            log.on.store(true);
        }
    });
    return log;
}

// Takes a single severity bit; a combination such as 3 gives "?".
const char* level_word(int severity)
{
    switch (severity) {
    case 1:
        return "info";
    case 2:
        return "warning";
    case 4:
        return "error";
    default:
        return "?";
    }
}

} // namespace

void pe_log_report(int severity, int category, const char* function, const char* message)
{
    Log_settings& log = settings();
    // A report needs a bit in both masks: with PELOGLEVEL=4, severity 2 is dropped because 2 & 4
    // is 0.
    if (!log.on.load() || (category & log.category_mask) == 0 || (severity & log.severity_mask) == 0)
        return;
    char line[3072];
    std::snprintf(line, sizeof line, "%s: [%s] %s", function, level_word(severity), message);
    const char first = log.destination[0];
    if (first == '!') {
        // The debugger output: lines of at most 4094 characters.
        char debugger[4096];
        std::snprintf(debugger, sizeof debugger - 1, "%s", line);
        const std::size_t length = std::strlen(debugger);
        // A newline is added only where the message has none, so this branch leaves no blank
        // lines.
        std::fprintf(stderr, length > 0 && debugger[length - 1] == '\n' ? "%s" : "%s\n", debugger);
        return;
    }
    if (first == '-') {
        std::fprintf(stderr, "%s\n", line);
        return;
    }
    std::FILE* file = std::fopen(log.destination.c_str(), "a");
    if (file == nullptr) {
        log.on.store(false);
        return;
    }
    std::fprintf(file, "%s\n", line);
    std::fclose(file);
}
