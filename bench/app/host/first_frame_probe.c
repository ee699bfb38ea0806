// Preloaded into a Qt Quick program under X: at the first buffer swap of the
// process (its first frame on screen) writes the monotonic clock and the CPU
// time the process has used (all its threads, user and system), then every
// shared library then loaded, to the file $TF_FIRST_FRAME_OUT, and ends the
// process. startup-bench.py starts both programs it compares with it.

#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static void recordFirstFrame(void)
{
    struct timespec now;
    struct timespec cpu;
    clock_gettime(CLOCK_MONOTONIC, &now);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    const char* path = getenv("TF_FIRST_FRAME_OUT");
    FILE* out = path ? fopen(path, "w") : NULL;
    if (out) {
        fprintf(out, "%lld.%09ld %lld.%09ld\n", (long long)now.tv_sec, now.tv_nsec, (long long)cpu.tv_sec,
            cpu.tv_nsec);
        FILE* maps = fopen("/proc/self/maps", "r");
        char line[4096];
        char last[4096] = "";
        while (maps && fgets(line, sizeof line, maps)) {
            const char* file = strchr(line, '/');
            if (!file || !strstr(file, ".so") || strcmp(file, last) == 0)
                continue;
            snprintf(last, sizeof last, "%s", file);
            fputs(file, out);
        }
        if (maps)
            fclose(maps);
        fclose(out);
    }
    _exit(0);
}

void glXSwapBuffers(void* display, unsigned long drawable)
{
    void (*real)(void*, unsigned long) = (void (*)(void*, unsigned long))dlsym(RTLD_NEXT, "glXSwapBuffers");
    if (real)
        real(display, drawable);
    recordFirstFrame();
}

unsigned int eglSwapBuffers(void* display, void* surface)
{
    unsigned int (*real)(void*, void*) = (unsigned int (*)(void*, void*))dlsym(RTLD_NEXT, "eglSwapBuffers");
    if (real)
        real(display, surface);
    recordFirstFrame();
    return 1;
}
