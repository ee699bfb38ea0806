// Fuzz entry: three texts go through the degree-text reading and, as
// longitude, unread and latitude, through "LatLongPlugin". Failures are of
// the reading's kinds only; a point that is made lies within ±180 and ±90.

#include "../method_fixture.h"
#include "fuzz_text.h"

#include "geocoding/common/Candidate.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Property_set_impl.h"
#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/Variant.h"
#include "geocoding/methods/Plugin_factory.h"
#include "geocoding/methods/angle_text.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/model/Point.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace Geocoding = Vexa_runtimecore::Geocoding;

namespace {

// Runs one check and swallows the three exception kinds that count as refused input. An exception
// of another type escapes and ends the process, which the fuzzer records as a crash. A call to
// std::abort inside run is not an exception, so a broken check is never swallowed here.
template <typename Run>
void expect_reading_failures_only(Run run)
{
    try {
        run();
    } catch (const Vexa_runtimecore::Common::Internal_error_exception&) {
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) { }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::u16string units = Geocoding::Testing::fuzz_units(data, size);
    std::size_t position = 0;
    // When the input holds too few separators, the remaining texts come out empty, so short inputs
    // still run both checks.
    const std::u16string longitude = Geocoding::Testing::next_fuzz_text(units, position);
    const std::u16string latitude = Geocoding::Testing::next_fuzz_text(units, position);
    expect_reading_failures_only([&] {
        if (std::isnan(Geocoding::parse_angle_text(longitude)))
            std::abort();
    });
    // This has its own guard, so a longitude that the direct reading refuses still goes through
    // the plugin.
    expect_reading_failures_only([&] {
        auto method = Geocoding::create_plugin_method("LatLongPlugin");
        Geocoding::Property_set_impl parameters;
        method->set_parameters(parameters, nullptr, nullptr);
        Geocoding::Testing::Argument_list arguments(
            { Geocoding::Variant(longitude), Geocoding::Variant(), Geocoding::Variant(latitude) });
        Geocoding::Variant result;
        method->evaluate(arguments, nullptr, result);
        const auto shape = result.get_candidate()->get_shape();
        const auto& point = static_cast<const Vexa_runtimecore::Geometry::Point&>(*shape);
        // The bounds are written as a negated conjunction because a comparison with NaN is false:
        // a NaN coordinate therefore aborts too, which testing for > 180 would let through.
        if (!(std::fabs(point.get_x()) <= 180 && std::fabs(point.get_y()) <= 90))
            std::abort();
    });
    return 0;
}
