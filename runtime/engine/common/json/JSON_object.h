#pragma once

#include "common/json/JSON_children.h"
#include "common/json/JSON_value.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Common {

class JSON_array;
class JSON_parser;

// A JSON object: members by name, unique. Members built from text keep the
// document order (a later duplicate takes the place of the first); members
// set afterwards follow them.
class JSON_object : public JSON_value
{
public:
    JSON_object() noexcept
        : children_(true)
    { }
    // Builds the object from the reader's start_object (reading one token first
    // when none was read yet); the matching end_object is then current. Any
    // other token raises JSON_object_expecting_start_object_exception.
    explicit JSON_object(JSON_parser& parser);
    // Reads the text, which must open with an object.
    explicit JSON_object(std::string text);
    JSON_object(const JSON_object&) = delete;
    JSON_object& operator=(const JSON_object&) = delete;
    ~JSON_object() override = default;

    JSON_value_type get_type() const override { return value_object; }
    void write(std::string& out) const override;

    // Typed getters: a missing name raises JSON_object_key_not_found_exception,
    // a value of another type the getter's own kind. Strings convert to numbers
    // when consumed completely (an empty string gives 0, unlike the reader's
    // accessors); null gives NaN, an empty object or an empty array.
    // References stay valid while the object lives and no member is set.
    const std::shared_ptr<JSON_value>& get_value(const std::string& name) const;
    std::shared_ptr<JSON_object> get_object(const std::string& name) const;
    std::shared_ptr<JSON_array> get_array(const std::string& name) const;
    const std::string& get_string(const std::string& name) const;
    bool get_bool(const std::string& name) const;
    std::int32_t get_int32(const std::string& name) const;
    std::int64_t get_int64(const std::string& name) const;
    double get_double(const std::string& name) const;

    // Stores the value under the name, replacing an earlier member of that name.
    void set_member(const std::string& name, std::shared_ptr<JSON_value> value);
    std::size_t size() const { return children_.size(); }
    const JSON_children& children() const { return children_; }

private:
    friend class JSON_children;
    friend class JSON_tree_builder;
    std::size_t index_of(const std::string& name) const;

    JSON_children children_;
};

} // namespace Vexa_runtimecore::Common
