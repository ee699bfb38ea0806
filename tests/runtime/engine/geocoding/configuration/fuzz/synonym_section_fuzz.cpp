// Fuzz entry: the input is the synonym section of a configuration that also
// holds one character table and a grammar of two symbols. It loads or fails
// with an exception; when it loads, every dictionary rewrites a text in
// every mode.

#include "../../storage/fuzz/fuzz_input_file.h"
#include "geocoding/common/Plain_file.h"
#include "geocoding/configuration/Orbique_configuration.h"
#include "geocoding/configuration/Text_variants.h"

#include <exception>
#include <vector>

namespace Geocoding = Vexa_runtimecore::Geocoding;

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put_entry(std::vector<std::uint8_t>& out, std::uint8_t id, std::uint64_t offset)
{
    out.push_back(id);
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<std::uint8_t>(offset >> (8 * i)));
}

// A table "t" with empty lists, and the symbols "A" (the literal "SAINT")
// and "B" (nothing).
const std::vector<std::uint8_t> table = { 1, 0, 1, 0, 't', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
const std::vector<std::uint8_t> grammar
    = { 0, 0, 2, 0, 0, 1, 0, 'A', 1, 0, 0, 0, 1, 0, 0, 4, 5, 0, 'S', 'A', 'I', 'N', 'T', 0, 1, 0, 'B', 0, 0 };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::uint8_t> file = { 'O', 'L', 'B', 'S', 1, 0, 0, 0 };
    put16(file, 3);
    const std::size_t sections = file.size() + 3 * 9;
    put_entry(file, 7, sections);
    put_entry(file, 5, sections + table.size());
    put_entry(file, 4, sections + table.size() + grammar.size());
    file.insert(file.end(), table.begin(), table.end());
    file.insert(file.end(), grammar.begin(), grammar.end());
    file.insert(file.end(), data, data + size);
    std::unique_ptr<Geocoding::Orbique_configuration> configuration;
    try {
        auto stream = Geocoding::Plain_file::open(fuzz_input_file(file.data(), file.size()));
        configuration = std::make_unique<Geocoding::Orbique_configuration>(*stream);
    } catch (const std::exception&) {
        return 0;
    }
    for (const auto& dictionary : configuration->synonym_dictionaries())
        for (std::uint8_t mode = 0; mode < 3; ++mode) {
            Geocoding::Text_buffer buffer { u"St  Ave-AV SAINT \u00E9 x", {} };
            buffer.exact.assign(buffer.text.size(), false);
            Geocoding::Text_variants variants(buffer, 0, *dictionary, nullptr, mode);
            std::size_t length = 0;
            for (int i = 0; i < 64 && variants.next(length); ++i) { }
            variants.restore();
        }
    return 0;
}
