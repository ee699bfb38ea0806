// Fuzz target of the language reader: any text ends in a language record or
// none, a JSON error or one of the reader's messages.

#include "directions_reader_fuzz.h"

#include "network_analyst/directions/config/Directions_language_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    directions_fuzz::read_guarded(data, size, [](const std::string& text) {
        const auto language = Vexa_runtimecore::Network_analyst::read_directions_language(text);
        // A record always names its style.
        if (language && language->style_id.empty())
            std::abort();
    });
    return 0;
}
