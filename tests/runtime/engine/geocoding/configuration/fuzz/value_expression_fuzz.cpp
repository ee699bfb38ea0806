// Fuzz entry: the input is the value expression of a grammar action (and
// what follows it in the alternative). It loads or fails with an exception;
// when it loads, the value is evaluated over its empty row.

#include "../../storage/fuzz/fuzz_input_file.h"
#include "geocoding/common/Plain_file.h"
#include "geocoding/common/Variant.h"
#include "geocoding/configuration/Orbique_configuration.h"

#include <exception>
#include <vector>

namespace Geocoding = Vexa_runtimecore::Geocoding;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Header and one grammar section at offset 19: no root, one symbol "S"
    // of one alternative with an action (flags bit 12) of no name, then the
    // input as the value and, as its element count, two zero bytes.
    std::vector<std::uint8_t> file = { 'O', 'L', 'B', 'S', 1, 0, 0, 0, 1, 0, 5, 19, 0, 0, 0, 0, 0, 0, 0 };
    const std::vector<std::uint8_t> symbol = { 0, 0, 1, 0, 0, 1, 0, 'S', 1, 0, 0, 0x10, 0 };
    file.insert(file.end(), symbol.begin(), symbol.end());
    file.insert(file.end(), data, data + size);
    file.push_back(0);
    file.push_back(0);
    std::unique_ptr<Geocoding::Orbique_configuration> configuration;
    try {
        auto stream = Geocoding::Plain_file::open(fuzz_input_file(file.data(), file.size()));
        configuration = std::make_unique<Geocoding::Orbique_configuration>(*stream);
    } catch (const std::exception&) {
        return 0;
    }
    try {
        const auto& action = configuration->symbols().at(0)->alternatives.at(0)->action;
        Geocoding::Variant value;
        action->value->get_value(value);
        std::u16string text;
        action->value->get_text(text);
    } catch (const std::exception&) {
        // A method's own failure for arguments it cannot take.
    }
    return 0;
}
