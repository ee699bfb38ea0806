#include "projection/database/pe_geogtran_routes.h"

#include "projection/core/pe_text_compare.h"
#include "projection/database/pe_extent.h"
#include "projection/database/pe_geogtran_candidates.h"

#include <string>
#include <unordered_map>

namespace {

using Candidates = std::vector<const pe_geogtran_candidate*>;

// The candidates' positions by the loose form of their first system's name.
using By_origin = std::unordered_map<std::string, std::vector<int>>;

// The second steps after candidate `c` reaches `middle`: a candidate
// forward from the middle system to the last, or reversed from the last to
// the middle, whose extent overlaps c's.
void add_two_step(std::vector<pe_geogtran_route>& routes, const By_origin& by_origin, const Candidates& fitting, int c,
    int c_direction, const std::string& middle, const std::string& last)
{
    const pe_geogtran_candidate& first = *fitting[static_cast<std::size_t>(c)];
    for (const int direction : { 0, 1 }) {
        const auto from = by_origin.find(direction == 0 ? middle : last);
        if (from == by_origin.end())
            continue;
        for (const int d : from->second) {
            const pe_geogtran_candidate& second = *fitting[static_cast<std::size_t>(d)];
            if (d == c || second.to_key != (direction == 0 ? last : middle))
                continue;
            if (first.has_extent && second.has_extent && pe_extent_intersect(first.extent, second.extent, nullptr) == 0)
                continue;
            routes.push_back({ c, c_direction, d, direction });
        }
    }
}

} // namespace

pe_geogtran_routes pe_geogtran_routes_between(
    const Candidates& fitting, const char* first_name, const char* second_name)
{
    const std::string first = pe_name_loose_key(first_name);
    const std::string second = pe_name_loose_key(second_name);
    const bool two_steps = first_name[0] != '\0' && second_name[0] != '\0';
    const int count = static_cast<int>(fitting.size());
    By_origin by_origin;
    if (two_steps)
        for (int i = 0; i < count; ++i)
            by_origin[fitting[static_cast<std::size_t>(i)]->from_key].push_back(i);
    pe_geogtran_routes found;
    for (int i = 0; i < count; ++i) {
        const pe_geogtran_candidate& c = *fitting[static_cast<std::size_t>(i)];
        const bool reverse = first_name[0] != '\0' && first != c.from_key;
        if (reverse && first != c.to_key)
            continue;
        const std::string& end = reverse ? c.from_key : c.to_key;
        const int direction = reverse ? 1 : 0;
        if (second_name[0] == '\0' || second == end)
            found.routes.push_back({ i, direction, -1, 0 });
        else if (two_steps)
            add_two_step(found.routes, by_origin, fitting, i, direction, end, second);
    }

    // Only the candidates some path uses are kept, numbered anew.
    std::vector<int> position(fitting.size(), -1);
    for (const pe_geogtran_route& route : found.routes) {
        position[static_cast<std::size_t>(route.first)] = 0;
        if (route.second >= 0)
            position[static_cast<std::size_t>(route.second)] = 0;
    }
    for (int i = 0; i < count; ++i) {
        if (position[static_cast<std::size_t>(i)] < 0)
            continue;
        position[static_cast<std::size_t>(i)] = static_cast<int>(found.candidates.size());
        found.candidates.push_back(fitting[static_cast<std::size_t>(i)]);
    }
    for (pe_geogtran_route& route : found.routes) {
        route.first = position[static_cast<std::size_t>(route.first)];
        if (route.second >= 0)
            route.second = position[static_cast<std::size_t>(route.second)];
    }
    return found;
}
