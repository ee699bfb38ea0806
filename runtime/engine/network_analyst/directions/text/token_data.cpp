#include "network_analyst/directions/text/token_data.h"

#include <charconv>
#include <cmath>

namespace Vexa_runtimecore::Network_analyst {

Recognition_data::Evaluator_base* evaluator_at(const Recognition_data& data, std::int32_t index) noexcept
{
    if (index < 0 || index >= data.count())
        return nullptr;
    return data.evaluators()[static_cast<std::size_t>(index)];
}

Recognition_data::Evaluator_base* evaluator_named(const Recognition_data& data, const std::string& name)
{
    return evaluator_at(data, data.index_of(name));
}

std::string whole_number_text(double whole)
{
    char text[320];
    // Within the 64-bit range the integer's own digits; beyond it (and for
    // what is not a number) the fixed text of the double.
    const auto printed = std::fabs(whole) < 9.2e18
        ? std::to_chars(text, text + sizeof text, static_cast<std::int64_t>(whole))
        : std::to_chars(text, text + sizeof text, whole, std::chars_format::fixed, 0);
    return std::string(text, printed.ptr);
}

} // namespace Vexa_runtimecore::Network_analyst
