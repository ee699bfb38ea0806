#include "common/json/JSON_object.h"

#include "common/json/JSON_array.h"
#include "common/json/JSON_bool.h"
#include "common/json/JSON_exception.h"
#include "common/json/JSON_number.h"
#include "common/json/JSON_parser.h"
#include "common/json/JSON_string.h"
#include "common/json/JSON_tree.h"
#include "common/text/number_text.h"

#include <limits>

namespace Vexa_runtimecore::Common {

namespace {

// A string converts to a number when the conversion consumes all of it; the
// empty string is consumed completely and gives 0.
template <typename T, typename Convert>
bool convert_string(const std::string& text, Convert convert, T& value)
{
    value = 0;
    return text.empty()
        || static_cast<std::size_t>(convert(text.data(), static_cast<int>(text.size()), value)) == text.size();
}

const std::string* string_of(const JSON_value& value)
{
    return value.get_type() == value_string ? &static_cast<const JSON_string&>(value).value() : nullptr;
}

} // namespace

JSON_object::JSON_object(JSON_parser& parser)
{
    if (parser.current_token() == JSON_token::none)
        parser.next_token();
    if (parser.current_token() != JSON_token::start_object)
        throw JSON_object_expecting_start_object_exception();
    build(parser);
}

JSON_object::JSON_object(std::string text)
{
    JSON_parser parser(std::make_shared<std::string>(std::move(text)));
    if (parser.next_token() != JSON_token::start_object)
        throw JSON_object_expecting_start_object_exception();
    build(parser);
}

void JSON_object::build(JSON_parser& parser)
{
    try {
        build_json_tree(parser, *this);
    } catch (...) {
        // The destructor does not run for a failed constructor.
        release_children();
        throw;
    }
}

JSON_object::~JSON_object()
{
    release_children();
}

void JSON_object::release_children() noexcept
{
    JSON_child_release release;
    for (auto& member : members_)
        release.release(member.second);
    members_.clear();
}

void JSON_object::write(std::string& out) const
{
    write_json_tree(*this, out);
}

void JSON_object::set_member(const std::string& name, std::shared_ptr<JSON_value> value)
{
    members_[name] = std::move(value);
}

const std::shared_ptr<JSON_value>& JSON_object::get_value(const std::string& name) const
{
    const auto found = members_.find(name);
    if (found == members_.end())
        throw JSON_object_key_not_found_exception();
    return found->second;
}

std::shared_ptr<JSON_object> JSON_object::get_object(const std::string& name) const
{
    const std::shared_ptr<JSON_value>& value = get_value(name);
    if (value->get_type() == value_object)
        return std::static_pointer_cast<JSON_object>(value);
    if (value->get_type() == value_null)
        return std::make_shared<JSON_object>();
    throw JSON_object_expecting_value_object_exception();
}

std::shared_ptr<JSON_array> JSON_object::get_array(const std::string& name) const
{
    const std::shared_ptr<JSON_value>& value = get_value(name);
    if (value->get_type() == value_array)
        return std::static_pointer_cast<JSON_array>(value);
    if (value->get_type() == value_null)
        return std::make_shared<JSON_array>();
    throw JSON_object_expecting_value_array_exception();
}

const std::string& JSON_object::get_string(const std::string& name) const
{
    if (const std::string* text = string_of(*get_value(name)))
        return *text;
    throw JSON_object_expecting_value_string_exception();
}

bool JSON_object::get_bool(const std::string& name) const
{
    const JSON_value& value = *get_value(name);
    if (value.get_type() != value_bool)
        throw JSON_object_expecting_value_bool_exception();
    return static_cast<const JSON_bool&>(value).value();
}

std::int32_t JSON_object::get_int32(const std::string& name) const
{
    const JSON_value& value = *get_value(name);
    std::int32_t converted = 0;
    if (value.get_type() == value_int32)
        return static_cast<const JSON_number&>(value).get_int32();
    if (const std::string* text = string_of(value);
        text != nullptr && convert_string(*text, string_to_int32, converted))
        return converted;
    throw JSON_object_expecting_value_int32_exception();
}

std::int64_t JSON_object::get_int64(const std::string& name) const
{
    const JSON_value& value = *get_value(name);
    std::int64_t converted = 0;
    if (value.get_type() == value_int32 || value.get_type() == value_int64)
        return static_cast<const JSON_number&>(value).get_int64();
    if (const std::string* text = string_of(value);
        text != nullptr && convert_string(*text, string_to_int64, converted))
        return converted;
    throw JSON_object_expecting_integer_type_exception();
}

double JSON_object::get_double(const std::string& name) const
{
    const JSON_value& value = *get_value(name);
    double converted = 0;
    switch (value.get_type()) {
    case value_int32:
    case value_int64:
    case value_double:
        return static_cast<const JSON_number&>(value).get_double();
    case value_null:
        return std::numeric_limits<double>::quiet_NaN();
    case value_string: {
        const std::string& text = *string_of(value);
        if (text == "NaN")
            return std::numeric_limits<double>::quiet_NaN();
        if (convert_string(text, string_to_double, converted))
            return converted;
        break;
    }
    default:
        break;
    }
    throw JSON_object_expecting_number_type_exception();
}

} // namespace Vexa_runtimecore::Common
