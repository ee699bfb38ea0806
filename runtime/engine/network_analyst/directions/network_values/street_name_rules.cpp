#include "network_analyst/directions/network_values/street_name_rules.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

namespace {

constexpr std::int32_t language_part = 6;
constexpr std::array<std::int32_t, 8> part_weights { 1, 3, 3, 1, 2, 1, 1, 1 };

// The classic locale's white space, by byte.
bool is_ascii_space(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string trimmed(const std::string& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && is_ascii_space(text[first]))
        ++first;
    while (last > first && is_ascii_space(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

const std::string& language_of(const Street_name& name)
{
    static const std::string none;
    const auto found = name.find(language_part);
    return found == name.end() ? none : found->second;
}

bool continues(std::int32_t difference) noexcept
{
    return difference <= 1;
}

// The first position from 1 on whose name continues reference, or 0.
std::size_t continuing_alternate(const Element_names& names, const Street_name& reference)
{
    for (std::size_t q = 1; q < names.size(); ++q)
        if (continues(compare_names(reference, names[q])))
            return q;
    return 0;
}

} // namespace

Street_name build_street_name(const Name_parts& parts)
{
    Street_name name;
    for (const auto& [key, text] : parts)
        name[key] = trimmed(text);
    if (name.count(full_name_part) == 0) {
        std::string full;
        for (const auto& [key, text] : name) {
            if (key == language_part || text.empty())
                continue;
            if (!full.empty())
                full += ' ';
            full += text;
        }
        name[full_name_part] = full;
    }
    return name;
}

std::int32_t compare_names(const Street_name& a, const Street_name& b)
{
    std::int32_t largest = 0;
    for (std::int32_t key = 0; key < static_cast<std::int32_t>(part_weights.size()) && largest < 3; ++key) {
        const auto in_a = a.find(key);
        const auto in_b = b.find(key);
        const bool present_a = in_a != a.end();
        const bool present_b = in_b != b.end();
        if (present_a != present_b || (present_a && in_a->second != in_b->second))
            largest = std::max(largest, part_weights[static_cast<std::size_t>(key)]);
    }
    return largest;
}

void sort_by_language(Element_names& names, const std::string& preferred_language)
{
    std::stable_sort(names.begin(), names.end(), [&](const Street_name& a, const Street_name& b) {
        return language_of(a) == preferred_language && language_of(b) != preferred_language;
    });
}

Element_names distinct_names(const Element_names& built)
{
    Element_names kept(built.size());
    for (std::size_t n = 0; n < built.size(); ++n) {
        const bool another_street = std::all_of(
            kept.begin(), kept.end(), [&](const Street_name& held) { return compare_names(built[n], held) == 3; });
        if (another_street)
            kept[n] = built[n];
    }
    return kept;
}

void smooth_names(std::vector<Element_names>& elements)
{
    const std::size_t count = elements.size();
    for (std::size_t i = 1; i < count; ++i) {
        if (elements[i].empty() || elements[i - 1].empty())
            continue;
        const Street_name p = elements[i - 1][0];
        Element_names& names = elements[i];
        std::int32_t r = compare_names(p, names[0]);
        if (r >= 2) {
            const std::size_t q = continuing_alternate(names, p);
            if (q != 0 && !is_empty_name(names[q])) {
                bool ahead = i + 1 == count;
                if (!ahead && !elements[i + 1].empty()) {
                    const Element_names& next = elements[i + 1];
                    ahead = compare_names(names[0], next[0]) >= 2 || continuing_alternate(next, names[q]) != 0;
                }
                if (ahead) {
                    std::swap(names[0], names[q]);
                    r = compare_names(p, names[0]);
                }
            }
        }
        if (r == 1)
            names[0] = p;
    }
    for (std::size_t i = count > 1 ? count - 1 : 0; i-- > 0;) {
        if (elements[i].empty() || elements[i + 1].empty())
            continue;
        const Street_name x = elements[i + 1][0];
        Element_names& names = elements[i];
        std::int32_t r = compare_names(x, names[0]);
        if (r >= 2) {
            const std::size_t q = continuing_alternate(names, x);
            if (q != 0 && !is_empty_name(names[q])) {
                std::swap(names[0], names[q]);
                r = compare_names(x, names[0]);
            }
        }
        if (r == 1)
            names[0] = x;
    }
}

} // namespace Vexa_runtimecore::Network_analyst
