/*
 * Builds an object's members from JSON text and looks them up by name with type checks and a few
 * conversions. A getter first turns the name into an index, which throws when the name is missing,
 * and then examines that child. The scalar getters copy its type and value into a short-lived
 * Member, while the getters that return a reference or shared pointer go through children_.value.
 * Parsing and writing the tree are left to build_json_tree and write_json_tree.
 */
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
#include <string_view>

namespace Vexa_runtimecore::Common {

namespace {

// A string converts to a number when the conversion consumes all of it; the
// empty string is consumed completely and gives 0.
template <typename T, typename Convert>
bool convert_string(std::string_view text, Convert convert, T& value)
{
    // Set first, because the empty string skips the conversion and must still give 0. If the
    // conversion takes only 2 of the 3 characters of "12x", the counts differ and the answer is
    // false.
    value = 0;
    return text.empty()
        || static_cast<std::size_t>(convert(text.data(), static_cast<int>(text.size()), value)) == text.size();
}

// A member as the getters see it, read in place: its type and its scalar.
struct Member
{
    // The default matters: the null case of member_of leaves it as it is.
    JSON_value_type type = value_null;
    bool flag = false;
    std::int64_t integer = 0;
    double real = 0;
    // Borrowed from the child, so a Member must not outlive it or a change to it.
    std::string_view text;
};

// The casts rely on get_type naming the concrete class. For null, objects and arrays only the type
// is filled in.
Member member_of(const JSON_value& value)
{
    Member member;
    member.type = value.get_type();
    switch (member.type) {
    case value_bool:
        member.flag = static_cast<const JSON_bool&>(value).value();
        break;
    case value_int32:
    case value_int64:
        // Done for the two integer types only, since get_int64 throws on a double.
        member.integer = static_cast<const JSON_number&>(value).get_int64();
        member.real = static_cast<const JSON_number&>(value).get_double();
        break;
    case value_double:
        member.real = static_cast<const JSON_number&>(value).get_double();
        break;
    case value_string:
        member.text = static_cast<const JSON_string&>(value).value();
        break;
    default:
        break;
    }
    return member;
}

// Covers children stored as plain scalars or containers by their kind, so no JSON_value is needed
// to learn their type or read a scalar.
Member member_of(const JSON_children& children, std::size_t index)
{
    Member member;
    switch (children.kind(index)) {
    case JSON_children::Kind::null:
        break;
    case JSON_children::Kind::boolean_true:
    case JSON_children::Kind::boolean_false:
        member.type = value_bool;
        member.flag = children.kind(index) == JSON_children::Kind::boolean_true;
        break;
    case JSON_children::Kind::int32:
    case JSON_children::Kind::int64:
        member.type = children.kind(index) == JSON_children::Kind::int32 ? value_int32 : value_int64;
        member.integer = children.integer(index);
        member.real = static_cast<double>(member.integer);
        break;
    case JSON_children::Kind::real:
        member.type = value_double;
        member.real = children.real(index);
        break;
    case JSON_children::Kind::string:
        member.type = value_string;
        member.text = children.string(index);
        break;
    case JSON_children::Kind::container:
        member.type = children.container_type(index);
        break;
    // The remaining kinds, shared among them, have a ready JSON_value, which the other overload
    // reads.
    default:
        return member_of(*children.made(index));
    }
    return member;
}

} // namespace

JSON_object::JSON_object(JSON_parser& parser)
    : children_(true)
{
    // The current token is also none once the document has ended; next_token then gives none again
    // and the check below throws.
    if (parser.current_token() == JSON_token::none)
        parser.next_token();
    if (parser.current_token() != JSON_token::start_object)
        throw JSON_object_expecting_start_object_exception();
    // children_ was constructed in the initializer list, so the builder can already fill it
    // although this constructor is still running.
    build_json_tree(parser, *this);
}

JSON_object::JSON_object(std::string text)
    : children_(true)
{
    // Moving the text into a shared string lets the parser read it without making its own copy.
    JSON_parser parser(std::make_shared<std::string>(std::move(text)));
    if (parser.next_token() != JSON_token::start_object)
        throw JSON_object_expecting_start_object_exception();
    build_json_tree(parser, *this);
}

void JSON_object::write(std::string& out) const
{
    write_json_tree(*this, out);
}

void JSON_object::set_member(const std::string& name, std::shared_ptr<JSON_value> value)
{
    children_.set(name, std::move(value));
}

std::size_t JSON_object::index_of(const std::string& name) const
{
    // find answers size() for a missing name, an index that must not reach the other calls on
    // children_.
    const std::size_t index = children_.find(name);
    if (index == children_.size())
        throw JSON_object_key_not_found_exception();
    return index;
}

const std::shared_ptr<JSON_value>& JSON_object::get_value(const std::string& name) const
{
    return children_.value(index_of(name));
}

std::shared_ptr<JSON_object> JSON_object::get_object(const std::string& name) const
{
    const std::size_t index = index_of(name);
    const JSON_children::Kind kind = children_.kind(index);
    // The empty object is made afresh on each call and is not stored, so setting members on it
    // leaves this object unchanged.
    if (kind == JSON_children::Kind::null)
        return std::make_shared<JSON_object>();
    // Only these two kinds can hold an object. The scalar kinds go straight to the exception
    // without asking for a JSON_value.
    if (kind == JSON_children::Kind::container || kind == JSON_children::Kind::shared) {
        const std::shared_ptr<JSON_value>& value = children_.value(index);
        if (value->get_type() == value_object)
            return std::static_pointer_cast<JSON_object>(value);
        // A shared child can itself be a null node, which its kind doesn't show, so null is tested
        // a second time through get_type.
        if (value->get_type() == value_null)
            return std::make_shared<JSON_object>();
    }
    throw JSON_object_expecting_value_object_exception();
}

std::shared_ptr<JSON_array> JSON_object::get_array(const std::string& name) const
{
    const std::size_t index = index_of(name);
    const JSON_children::Kind kind = children_.kind(index);
    // As in get_object, the empty array is new each time and not attached to this object.
    if (kind == JSON_children::Kind::null)
        return std::make_shared<JSON_array>();
    // The static cast below is valid only because get_type is checked first; a shared child may be
    // of any type.
    if (kind == JSON_children::Kind::container || kind == JSON_children::Kind::shared) {
        const std::shared_ptr<JSON_value>& value = children_.value(index);
        if (value->get_type() == value_array)
            return std::static_pointer_cast<JSON_array>(value);
        if (value->get_type() == value_null)
            return std::make_shared<JSON_array>();
    }
    throw JSON_object_expecting_value_array_exception();
}

const std::string& JSON_object::get_string(const std::string& name) const
{
    const std::size_t index = index_of(name);
    // Numbers, booleans and null are refused, not converted. The check also justifies the cast in
    // the return.
    if (member_of(children_, index).type != value_string)
        throw JSON_object_expecting_value_string_exception();
    // The caller gets a reference to the text the tree keeps.
    return static_cast<const JSON_string&>(*children_.value(index)).value();
}

bool JSON_object::get_bool(const std::string& name) const
{
    const Member member = member_of(children_, index_of(name));
    // There is no conversion here: the string "true" and the number 1 both raise.
    if (member.type != value_bool)
        throw JSON_object_expecting_value_bool_exception();
    return member.flag;
}

std::int32_t JSON_object::get_int32(const std::string& name) const
{
    const Member member = member_of(children_, index_of(name));
    std::int32_t converted = 0;
    // The cast loses nothing, as the type says the value came from 32 bits. A member typed
    // value_int64 raises instead, even when its value is small.
    if (member.type == value_int32)
        return static_cast<std::int32_t>(member.integer);
    // The string "42" gives 42 and an empty one 0. A failed conversion may leave something in
    // converted, which is then not used.
    if (member.type == value_string && convert_string(member.text, string_to_int32, converted))
        return converted;
    throw JSON_object_expecting_value_int32_exception();
}

std::int64_t JSON_object::get_int64(const std::string& name) const
{
    const Member member = member_of(children_, index_of(name));
    std::int64_t converted = 0;
    if (member.type == value_int32 || member.type == value_int64)
        return member.integer;
    // Strings follow the same rule as in get_int32, with the 64-bit conversion. Doubles raise,
    // even whole ones such as 2.0.
    if (member.type == value_string && convert_string(member.text, string_to_int64, converted))
        return converted;
    throw JSON_object_expecting_integer_type_exception();
}

double JSON_object::get_double(const std::string& name) const
{
    const Member member = member_of(children_, index_of(name));
    double converted = 0;
    switch (member.type) {
    case value_int32:
    case value_int64:
    case value_double:
        // member_of fills real for the integer types too, so one return serves all three.
        return member.real;
    case value_null:
        return std::numeric_limits<double>::quiet_NaN();
    case value_string:
        // Compared before converting, so this spelling doesn't depend on what string_to_double
        // accepts.
        if (member.text == "NaN")
            return std::numeric_limits<double>::quiet_NaN();
        if (convert_string(member.text, string_to_double, converted))
            return converted;
        // A string that isn't wholly a number leaves the switch and ends at the exception, as
        // booleans, objects and arrays do.
        break;
    default:
        break;
    }
    throw JSON_object_expecting_number_type_exception();
}

} // namespace Vexa_runtimecore::Common
