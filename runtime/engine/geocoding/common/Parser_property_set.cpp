/*
 * Routes property access by the first character of the key. Reads go to the running parse: a dot
 * leads to the candidates of a search, an underscore to a part matched by the current grammar
 * element, so the parse state and, for parts, the element position must be set beforehand. Writes
 * and the listing of names bypass the parse and reach the stored set when there is one.
 */
#include "geocoding/common/Parser_property_set.h"

#include "common/errors/Common_exceptions.h"
#include "geocoding/common/Candidate.h"
#include "geocoding/common/Parse_state.h"
#include "geocoding/common/Variant.h"

#include <limits>

namespace Vexa_runtimecore::Geocoding {

namespace {

[[noreturn]] void fail_internal()
{
    throw Common::Internal_error_exception({}, Common::facility_geocoding);
}

} // namespace

bool Parser_property_set::get_property(const std::string& key, Variant& value)
{
    // Checked before the key, so even a key that reads nothing fails without a parse.
    if (!state_)
        fail_internal();
    if (!key.empty() && key[0] == '.')
        return read_search(key, value);
    if (!key.empty() && key[0] == '_')
        return read_part(key, value);
    return false;
}

bool Parser_property_set::read_search(const std::string& key, Variant& value)
{
    // "..road" and ".road" both ask for the name "road"; they differ in second_mode alone.
    const bool second_mode = key.size() > 1 && key[1] == '.';
    std::vector<std::shared_ptr<Candidate>> candidates;
    if (!state_->named_search_candidates(key.substr(second_mode ? 2 : 1), second_mode, candidates))
        fail_internal();
    std::vector<Variant> items;
    items.reserve(candidates.size());
    for (auto& candidate : candidates)
        items.emplace_back(std::move(candidate));
    value = Variant::make_array(std::move(items));
    return true;
}

bool Parser_property_set::read_part(const std::string& key, Variant& value)
{
    // Decimal digits only, after the underscore; a number too large for a
    // part index names no part.
    if (key.size() < 2)
        return false;
    std::int64_t part = 0;
    for (std::size_t i = 1; i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9')
            return false;
        part = part * 10 + (key[i] - '0');
        // Tested after each digit, so part cannot overflow its 64 bits however long the key is:
        // "_12" gives 12, while "_2147483648" is refused at its last digit.
        if (part > std::numeric_limits<std::int32_t>::max())
            return false;
    }
    if (part < 1)
        return false;
    return state_->element_part_value(element_position_, static_cast<std::int32_t>(part), value);
}

void Parser_property_set::set_property(const std::string& key, Variant&& value)
{
    // Tested before stored_, so a part key fails even without a stored set, while another key is
    // then dropped silently.
    if (!key.empty() && key[0] == '_')
        fail_internal();
    if (stored_)
        stored_->set_property(key, std::move(value));
}

void Parser_property_set::set_property(const std::string& key, const Variant& value)
{
    if (!key.empty() && key[0] == '_')
        fail_internal();
    if (stored_)
        stored_->set_property(key, value);
}

void Parser_property_set::get_property_names(std::vector<std::string>& names)
{
    if (stored_)
        stored_->get_property_names(names);
}

} // namespace Vexa_runtimecore::Geocoding
