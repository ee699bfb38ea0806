#pragma once

#include "common/json/JSON_children.h"
#include "common/json/JSON_value.h"

#include <cstddef>
#include <memory>

namespace Vexa_runtimecore::Common {

class JSON_parser;

// A JSON array: its elements in document order.
class JSON_array : public JSON_value
{
public:
    JSON_array() noexcept
        : children_(false)
    { }
    // Builds the array from the reader's start_array (reading one token first
    // when none was read yet); the matching end_array is then current. Any
    // other token raises JSON_object_expecting_start_array_exception.
    explicit JSON_array(JSON_parser& parser);
    JSON_array(const JSON_array&) = delete;
    JSON_array& operator=(const JSON_array&) = delete;
    ~JSON_array() override = default;

    JSON_value_type get_type() const override { return value_array; }
    void write(std::string& out) const override;

    // An index not below size() raises JSON_object_index_out_of_range_exception.
    // The reference stays valid while the array lives and is not appended to.
    const std::shared_ptr<JSON_value>& get_value(std::size_t index) const;
    std::size_t size() const { return children_.size(); }

    void append(std::shared_ptr<JSON_value> value) { children_.append(std::move(value)); }
    const JSON_children& children() const { return children_; }

private:
    friend class JSON_children;
    friend class JSON_tree_builder;

    JSON_children children_;
};

} // namespace Vexa_runtimecore::Common
