// Fuzz entry: three texts (house, from, to) go through the house-number
// parser, the range-end comparison, the range split and MatchHouseToRange.
// The parse leaves no trailing white space, the multiplier stays in [0, 1],
// and the match keeps its score in [-0.1, 1] and its fraction in [0, 1].

#include "fuzz_text.h"

#include "geocoding/common/Property_set_impl.h"
#include "geocoding/common/Variant.h"
#include "geocoding/common/text_fold.h"
#include "geocoding/methods/Plugin_match_house_to_range.h"
#include "geocoding/methods/house_number_text.h"

#include <cstdlib>

namespace Geocoding = Vexa_runtimecore::Geocoding;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::u16string units = Geocoding::Testing::fuzz_units(data, size);
    std::size_t position = 0;
    std::u16string house = Geocoding::Testing::next_fuzz_text(units, position);
    std::u16string from = Geocoding::Testing::next_fuzz_text(units, position);
    std::u16string to = Geocoding::Testing::next_fuzz_text(units, position);

    Geocoding::House_number from_number;
    Geocoding::House_number to_number;
    // Parsing rewrites its text, so it works on copies; the split and the match further down need
    // from and to as they were read.
    std::u16string from_copy = from;
    std::u16string to_copy = to;
    // The comparison needs two parsed ends, so a refusal of either skips this block only. The
    // split and the match still run on the same texts.
    if (Geocoding::parse_house_number(from_copy, from_number) && Geocoding::parse_house_number(to_copy, to_number)) {
        // The empty test comes first because back() on an empty string is undefined.
        if (!from_copy.empty() && Geocoding::is_space_unit(from_copy.back()))
            std::abort();
        for (std::int32_t parity = 0; parity <= 3; ++parity) {
            std::int32_t k = 0;
            double m = 0;
            Geocoding::compare_range_ends(from_number, to_number, parity, 0.3, k, m);
            // Negated so that a NaN multiplier aborts as well.
            if (!(m >= 0.0 && m <= 1.0))
                std::abort();
        }
    }
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    std::u16string prefix;
    std::u16string suffix;
    std::int32_t kind = 0;
    // Neither the return value nor the outputs are checked; the call only has to come back for
    // whatever pair of texts it gets.
    Geocoding::split_house_range(from, to, low, high, prefix, suffix, kind);

    Geocoding::Plugin_match_house_to_range method;
    Geocoding::Property_set_impl parameters;
    method.set_parameters(parameters, nullptr, nullptr);
    // Both fraction and score start inside the ranges checked below, so a match that leaves them
    // unwritten passes.
    double fraction = 0.5;
    std::u16string matched;
    double score = 0;
    // Each text is cut to at most 63 units; substr gives a shorter text back whole, and an empty
    // one stays empty.
    method.match_house_to_range(
        house.substr(0, 63), from.substr(0, 63), to.substr(0, 63), u"D", fraction, matched, score);
    if (!(score >= -0.1 && score <= 1.0) || !(fraction >= 0.0 && fraction <= 1.0))
        std::abort();
    return 0;
}
