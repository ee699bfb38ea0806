#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// A benchmark's size from an environment variable, so that a reviewer can
// run it on other inputs: a whole number from 1 up, or the fallback when the
// variable is not set. Anything else ends the program with a message rather
// than timing an input nobody asked for.
inline int environment_size(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0')
        return fallback;
    int value = 0;
    const char* end = text + std::strlen(text);
    const auto [last, error] = std::from_chars(text, end, value);
    if (error != std::errc() || last != end || value < 1) {
        std::fprintf(stderr, "%s must be a whole number from 1 up, not \"%s\"\n", name, text);
        std::exit(2);
    }
    return value;
}
