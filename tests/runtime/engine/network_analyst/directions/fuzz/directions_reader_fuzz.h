#pragma once

// The failures a directions reader may end in: the JSON parser's errors and
// the readers' own messages. Anything else aborts the run.

#include "common/json/JSON_exception.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace directions_fuzz {

inline bool is_reader_message(const char* message)
{
    for (const char* prefix : { "Start object not found ", "Required item is empty: ", "Failed enum-conversion: " }) {
        if (std::strncmp(message, prefix, std::strlen(prefix)) == 0)
            return true;
    }
    return false;
}

template <class Read>
void read_guarded(const std::uint8_t* data, std::size_t size, Read&& read)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        read(text);
    } catch (const Vexa_runtimecore::Common::JSON_exception&) {
    } catch (const std::runtime_error& failure) {
        if (!is_reader_message(failure.what())) {
            std::fprintf(stderr, "unexpected failure: %s\n", failure.what());
            std::abort();
        }
    }
}

} // namespace directions_fuzz
