// Fuzz entry: the first texts are pattern-rule pairs (pattern, replacement),
// the last two the compared texts. The comparison ends (the rewriting is
// capped) with a score of at most 1, and an empty pattern is refused.

#include "fuzz_text.h"

#include "geocoding/methods/Spelling_comparer.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace Geocoding = Vexa_runtimecore::Geocoding;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::u16string units = Geocoding::Testing::fuzz_units(data, size);
    std::vector<std::u16string> texts;
    for (std::size_t position = 0; position < units.size() && texts.size() < 18;)
        texts.push_back(Geocoding::Testing::next_fuzz_text(units, position));
    while (texts.size() < 2)
        texts.emplace_back();
    Geocoding::Spelling_comparer comparer;
    comparer.add_character_weights(u" ", 0.0);
    comparer.set_doubling_charset(u" ", 0.0);
    for (std::size_t i = 0; i + 3 < texts.size(); i += 2) {
        try {
            comparer.add_pattern_rule(texts[i].substr(0, 8), texts[i + 1].substr(0, 8), 0.1);
        } catch (const std::invalid_argument&) {
            if (!texts[i].empty())
                std::abort();
        }
    }
    const std::u16string& first = texts[texts.size() - 2];
    const std::u16string& second = texts.back();
    const std::vector<std::uint8_t> mask(first.size() / 2, 1);
    for (const std::uint8_t* flags : { static_cast<const std::uint8_t*>(nullptr), mask.data() }) {
        const double score = comparer.compare(first.substr(0, 63), second.substr(0, 63), flags, mask.size());
        if (!(score <= 1.0))
            std::abort();
    }
    return 0;
}
