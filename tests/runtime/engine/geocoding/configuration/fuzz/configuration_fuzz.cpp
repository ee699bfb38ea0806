// Fuzz entry: the input is a whole locator configuration file. It loads or
// fails with an exception and leaves nothing behind; when it loads, its rows
// are made and every synonym dictionary rewrites a short text.

#include "../../storage/fuzz/fuzz_input_file.h"
#include "geocoding/common/Plain_file.h"
#include "geocoding/configuration/Orbique_configuration.h"
#include "geocoding/configuration/Text_variants.h"
#include "geocoding/data/Virtual_row_impl.h"

#include <exception>

namespace Geocoding = Vexa_runtimecore::Geocoding;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<Geocoding::Orbique_configuration> configuration;
    try {
        auto file = Geocoding::Plain_file::open(fuzz_input_file(data, size));
        configuration = std::make_unique<Geocoding::Orbique_configuration>(*file);
    } catch (const std::exception&) {
        return 0;
    }
    configuration->make_candidate_row();
    configuration->make_reverse_row();
    for (const auto& dictionary : configuration->synonym_dictionaries()) {
        Geocoding::Text_buffer buffer { u"12 N Main Ave, Springfield", {} };
        buffer.exact.assign(buffer.text.size(), false);
        Geocoding::Text_variants variants(buffer, 3, *dictionary, nullptr, static_cast<std::uint8_t>(size % 3));
        std::size_t length = 0;
        for (int i = 0; i < 64 && variants.next(length); ++i) { }
        variants.restore();
    }
    return 0;
}
