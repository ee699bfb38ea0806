// Fuzz entry: up to four texts are the pieces of "CreatePointMGRS" under each
// option that evaluates, twice so that option 2 carries the first text over.
// A result is empty or a candidate at a finite point named by an upper-case
// text that ends in ten characters of easting and northing.

#include "../method_fixture.h"
#include "fuzz_text.h"

#include "geocoding/common/Candidate.h"
#include "geocoding/common/Property_set_impl.h"
#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/Variant.h"
#include "geocoding/common/text_fold.h"
#include "geocoding/methods/Plugin_factory.h"

#include "geometry/model/Point.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace Geocoding = Vexa_runtimecore::Geocoding;

namespace {

void check(const Geocoding::Variant& result)
{
    if (result.is_empty())
        return;
    auto& candidate = *result.get_candidate();
    const std::u16string& text = candidate.get_match_address();
    if (text.size() < 10)
        std::abort();
    std::u16string upper = text;
    Geocoding::to_upper_text(upper);
    if (upper != text)
        std::abort();
    const auto shape = candidate.get_shape();
    const auto& point = static_cast<const Vexa_runtimecore::Geometry::Point&>(*shape);
    if (!std::isfinite(point.get_x()) || !std::isfinite(point.get_y()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::u16string units = Geocoding::Testing::fuzz_units(data, size);
    std::size_t position = 0;
    std::vector<Geocoding::Variant> pieces;
    while (position < units.size() && pieces.size() < 4)
        pieces.emplace_back(Geocoding::Testing::next_fuzz_text(units, position));
    for (const std::int32_t option : { 1, 2, 3 }) {
        auto method = Geocoding::create_plugin_method("CreatePointMGRS");
        Geocoding::Property_set_impl parameters;
        parameters.set_property("GZDand100kmIDOption", Geocoding::Variant::make_int(option));
        parameters.set_property("GZDDefaultValue", Geocoding::Variant(std::u16string(u"18S")));
        parameters.set_property("100kmIDDefaultValue", Geocoding::Variant(std::u16string(u"UJ")));
        method->set_parameters(parameters, nullptr, nullptr);
        for (int round = 0; round < 2; ++round) {
            Geocoding::Testing::Argument_list arguments(round == 0
                    ? pieces
                    : std::vector<Geocoding::Variant>(
                        pieces.end() - std::min<std::size_t>(pieces.size(), 2), pieces.end()));
            Geocoding::Variant result;
            method->evaluate(arguments, nullptr, result);
            check(result);
        }
    }
    return 0;
}
