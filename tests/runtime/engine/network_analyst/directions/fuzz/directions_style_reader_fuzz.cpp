// Fuzz target of the style reader: any text ends in styles, a JSON error or
// one of the reader's messages.

#include "directions_reader_fuzz.h"

#include "network_analyst/directions/config/Directions_style_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    directions_fuzz::read_guarded(data, size, [](const std::string& text) {
        for (const auto& style : Vexa_runtimecore::Network_analyst::read_directions_styles(text)) {
            if (!style)
                std::abort();
        }
    });
    return 0;
}
