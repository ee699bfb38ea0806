/*
 * Fails one chosen allocation and keeps a table of the pointers handed out since arming, so that
 * what was never freed can be counted. The four replaced functions share this state: arm resets
 * it, and disarm stops both jobs but leaves the table for live to read.
 */
#include "failing_malloc.h"

#include <cstddef>

// The library's own entry points, under which these replacements sit.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void __libc_free(void* pointer);
}

namespace {

constexpr int room = 1 << 14;
bool armed = false;
bool reached = false;
long countdown = 0;
void* held[room];
int held_count = 0;

void track(void* pointer)
{
    if (pointer != nullptr && held_count < room)
        held[held_count++] = pointer;
}

void untrack(void* pointer)
{
    // The last entry fills the gap, so order is not kept. A pointer from before arming is not
    // found and changes nothing.
    for (int i = held_count - 1; i >= 0; --i)
        if (held[i] == pointer) {
            held[i] = held[--held_count];
            return;
        }
}

// True when this allocation is the one to fail.
bool fails()
{
    // The countdown goes on below zero, so just one allocation fails: n = 2 runs 1, 0, -1.
    if (!armed || --countdown != 0)
        return false;
    reached = true;
    return true;
}

} // namespace

extern "C" {

void* malloc(std::size_t size)
{
    if (fails())
        return nullptr;
    void* pointer = __libc_malloc(size);
    if (armed)
        track(pointer);
    return pointer;
}

void* calloc(std::size_t count, std::size_t size)
{
    if (fails())
        return nullptr;
    void* pointer = __libc_calloc(count, size);
    if (armed)
        track(pointer);
    return pointer;
}

void* realloc(void* old, std::size_t size)
{
    if (fails())
        return nullptr;
    void* pointer = __libc_realloc(old, size);
    if (armed && pointer != nullptr) {
        // A failed realloc leaves the old block valid, so it stays tracked.
        untrack(old);
        track(pointer);
    }
    return pointer;
}

void free(void* pointer)
{
    if (armed)
        untrack(pointer);
    __libc_free(pointer);
}
}

namespace failing_malloc {

void arm(long n)
{
    held_count = 0;
    reached = false;
    countdown = n;
    armed = true;
}

bool disarm()
{
    armed = false;
    return reached;
}

int live()
{
    return held_count;
}

} // namespace failing_malloc
