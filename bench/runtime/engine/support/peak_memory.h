#pragma once

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

// A field of /proc/self/status in KiB ("VmRSS:", "VmHWM:"); -1 when the
// file or the field is missing.
inline long status_kib(const char* field)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return -1;
    char line[256];
    long value = -1;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, field, length) == 0)
            value = std::strtol(line + length + 1, nullptr, 10);
    }
    std::fclose(status);
    return value;
}

// The resident memory `work` adds at its peak, in MiB: in a child, whose
// high-water mark is reset to what it holds before (the inputs the parent
// made); -1 when the child could not tell.
inline double peak_mib(const std::function<void()>& work)
{
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        // What malloc kept from the timings goes back first: the work's
        // memory must be fresh pages to show in the mark.
        malloc_trim(0);
        const long before = status_kib("VmRSS:");
        if (FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", clear); // resets VmHWM to the current size
            std::fclose(clear);
        }
        work();
        const double added = double(status_kib("VmHWM:") - before) / 1024.0;
        if (write(pipe_ends[1], &added, sizeof added) != sizeof added)
            _exit(1);
        _exit(0);
    }
    close(pipe_ends[1]);
    double added = -1;
    if (read(pipe_ends[0], &added, sizeof added) != sizeof added)
        added = -1;
    close(pipe_ends[0]);
    waitpid(child, nullptr, 0);
    return added;
}
