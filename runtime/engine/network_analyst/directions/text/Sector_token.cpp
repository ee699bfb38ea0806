#include "network_analyst/directions/text/Sector_token.h"

#include "network_analyst/directions/text/Token_context.h"

#include <algorithm>

namespace Vexa_runtimecore::Network_analyst {

namespace {

bool is_left(std::int32_t type)
{
    return type == 3 || type == 5 || type == 7;
}
bool is_right(std::int32_t type)
{
    return type == 4 || type == 6 || type == 8;
}

} // namespace

std::int32_t combine_maneuver_types(std::int32_t current, std::int32_t added)
{
    const bool turn_added = is_left(added) || is_right(added);
    if (is_left(current) && turn_added)
        return is_left(added) ? 26 : 23;
    if (is_right(current) && turn_added)
        return is_left(added) ? 24 : 25;
    return current == 21 || current == 22 ? current : added;
}

Sector_token::Sector_token(const std::vector<Sector_range>& alternatives)
{
    for (const Sector_range& alternative : alternatives) {
        if (alternative.span_type == 0)
            ranges_.push_back(alternative);
        else if (alternative.span_type == 1)
            none_ = alternative.generator;
        else if (alternative.span_type == 2)
            other_ = alternative.generator;
    }
    std::stable_sort(ranges_.begin(), ranges_.end(),
        [](const Sector_range& a, const Sector_range& b) { return a.lower_bound < b.lower_bound; });
}

std::string Sector_token::text(Token_context& context)
{
    const double v = value(context);
    std::string s;
    // A value that is not a number lies in no range.
    const auto range = std::find_if(
        ranges_.begin(), ranges_.end(), [v](const Sector_range& r) { return r.lower_bound <= v && v < r.upper_bound; });
    if (range != ranges_.end()) {
        if (!range->generator || !range->generator->generate(context, s))
            return {};
        if (range->maneuver_type != 0) {
            std::int32_t& type = context.item.maneuver_type;
            type = type == 0 ? range->maneuver_type : combine_maneuver_types(type, range->maneuver_type);
        }
        return s;
    }
    if (other_ && other_->generate(context, s))
        return s;
    return {};
}

} // namespace Vexa_runtimecore::Network_analyst
