/*
 * Replays a JSON value tree as a stream of tokens, one per call, without recursion. Open
 * containers live on stacks: one records the kinds in nesting order, the other two hold the
 * position within each object and array, so a kind and its cursor must be pushed and popped
 * together. The advance step looks at the innermost kind and moves that cursor, and entering a
 * value either opens a container or remembers a scalar. The accessors read what the current token
 * stands for and throw when its kind does not fit.
 */
#include "geometry/formats/json/JSON_document_sequential.h"

#include "common/json/JSON_array.h"
#include "common/json/JSON_bool.h"
#include "common/json/JSON_exception.h"
#include "common/json/JSON_number.h"
#include "common/json/JSON_string.h"
#include "common/json/JSON_value.h"

namespace Vexa_runtimecore::Geometry {

using Common::JSON_token;

JSON_document_sequential::JSON_document_sequential(const Common::JSON_value& root)
    : root_(root)
{ }

JSON_token JSON_document_sequential::next_token()
{
    // Only a scalar token sets this again, so it stays null under field names and container
    // tokens.
    current_value_ = nullptr;
    if (!started_) {
        started_ = true;
        const auto type = root_.get_type();
        if (type != Common::value_object && type != Common::value_array)
            throw Common::JSON_parser_invalid_json_start_exception();
        enter(root_);
        return token_;
    }
    // Once the root has closed, this and all further calls give none.
    if (container_kinds_.empty())
        token_ = JSON_token::none;
    else if (container_kinds_.back() == Common::value_object)
        next_in_object();
    else
        next_in_array();
    return token_;
}

void JSON_document_sequential::next_in_object()
{
    Object_cursor& cursor = object_cursors_.back();
    // A field name is followed by its value, and the cursor stays on that member until the call
    // after. Entering an object can grow object_cursors_ and leave the cursor reference dangling,
    // so it is not used afterwards.
    if (token_ == JSON_token::field_name) {
        enter(*cursor.object->children().value(cursor.member));
        return;
    }
    // The first call after start_object stays on member 0; later ones move on. An object {"a": 1}
    // thus gives start_object, field_name, value_int32, end_object, and an empty one goes straight
    // to end_object.
    if (cursor.started)
        ++cursor.member;
    else
        cursor.started = true;
    if (cursor.member < cursor.object->size()) {
        token_ = JSON_token::field_name;
        return;
    }
    object_cursors_.pop_back();
    container_kinds_.pop_back();
    token_ = JSON_token::end_object;
}

void JSON_document_sequential::next_in_array()
{
    Array_cursor& cursor = array_cursors_.back();
    // As with objects, the first call takes element 0 without advancing. The cursor must move
    // before enter, which may reallocate array_cursors_ under this reference.
    if (cursor.started)
        ++cursor.element;
    else
        cursor.started = true;
    if (cursor.element < cursor.array->size()) {
        enter(*cursor.array->get_value(cursor.element));
        return;
    }
    array_cursors_.pop_back();
    container_kinds_.pop_back();
    token_ = JSON_token::end_array;
}

// Containers return early with a new cursor at 0, while scalars break out of the switch to be
// remembered below. An unknown type gives none and remembers nothing.
void JSON_document_sequential::enter(const Common::JSON_value& value)
{
    switch (value.get_type()) {
    case Common::value_object: {
        const auto& object = static_cast<const Common::JSON_object&>(value);
        object_cursors_.push_back({ 0, &object, false });
        container_kinds_.push_back(Common::value_object);
        token_ = JSON_token::start_object;
        return;
    }
    case Common::value_array:
        array_cursors_.push_back({ 0, &static_cast<const Common::JSON_array&>(value), false });
        container_kinds_.push_back(Common::value_array);
        token_ = JSON_token::start_array;
        return;
    case Common::value_null:
        token_ = JSON_token::value_null;
        break;
    case Common::value_string:
        token_ = JSON_token::value_string;
        break;
    case Common::value_bool:
        token_
            = static_cast<const Common::JSON_bool&>(value).value() ? JSON_token::value_true : JSON_token::value_false;
        break;
    case Common::value_int32:
        token_ = JSON_token::value_int32;
        break;
    case Common::value_int64:
        token_ = JSON_token::value_int64;
        break;
    case Common::value_double:
        token_ = JSON_token::value_double;
        break;
    default:
        token_ = JSON_token::none;
        return;
    }
    current_value_ = &value;
}

JSON_token JSON_document_sequential::skip_children()
{
    // Closes the container just opened without visiting its content. The parent's cursor still
    // stands on the skipped value, so the next call moves on to its sibling. On any other token, a
    // field name included, nothing changes.
    if (token_ == JSON_token::start_object) {
        object_cursors_.pop_back();
        container_kinds_.pop_back();
        token_ = JSON_token::end_object;
    } else if (token_ == JSON_token::start_array) {
        array_cursors_.pop_back();
        container_kinds_.pop_back();
        token_ = JSON_token::end_array;
    }
    return token_;
}

std::string JSON_document_sequential::current_string() const
{
    if (token_ == JSON_token::field_name) {
        // The innermost cursor still stands on the member whose name was announced, so the key is
        // read from there.
        const Object_cursor& cursor = object_cursors_.back();
        return std::string(cursor.object->children().key(cursor.member));
    }
    if (token_ == JSON_token::value_string)
        return static_cast<const Common::JSON_string&>(*current_value_).value();
    throw Common::JSON_parser_invalid_token_exception();
}

const Common::JSON_value& JSON_document_sequential::current_number() const
{
    // These three tokens are set together with current_value_, which makes the dereference below
    // valid.
    if (token_ != JSON_token::value_double && token_ != JSON_token::value_int32 && token_ != JSON_token::value_int64)
        throw Common::JSON_parser_invalid_token_exception();
    return *current_value_;
}

double JSON_document_sequential::current_double() const
{
    return static_cast<const Common::JSON_number&>(current_number()).get_double();
}

std::int32_t JSON_document_sequential::current_int32() const
{
    // Strict by token: a value held as int64 or double throws here, even if it would fit.
    if (token_ != JSON_token::value_int32)
        throw Common::JSON_parser_invalid_token_exception();
    return static_cast<const Common::JSON_number&>(*current_value_).get_int32();
}

std::int64_t JSON_document_sequential::current_int64() const
{
    // An int32 is taken as well, since it widens without loss; a double is not.
    if (token_ != JSON_token::value_int32 && token_ != JSON_token::value_int64)
        throw Common::JSON_parser_invalid_token_exception();
    return static_cast<const Common::JSON_number&>(*current_value_).get_int64();
}

bool JSON_document_sequential::current_bool() const
{
    if (token_ != JSON_token::value_true && token_ != JSON_token::value_false)
        throw Common::JSON_parser_invalid_token_exception();
    return static_cast<const Common::JSON_bool&>(*current_value_).value();
}

} // namespace Vexa_runtimecore::Geometry
