#pragma once

#include "common/json/JSON_tree_allocator.h"
#include "common/json/JSON_value.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Common {

class JSON_parser;

// A JSON array: its elements in document order.
class JSON_array : public JSON_value
{
public:
    // Element storage of arrays built from text lies in the tree's arena.
    using Elements = std::vector<std::shared_ptr<JSON_value>, JSON_tree_allocator<std::shared_ptr<JSON_value>>>;

    JSON_array() = default;
    // Builds the array from the reader's start_array (reading one token first
    // when none was read yet); the matching end_array is then current. Any
    // other token raises JSON_object_expecting_start_array_exception.
    explicit JSON_array(JSON_parser& parser);
    JSON_array(const JSON_array&) = delete;
    JSON_array& operator=(const JSON_array&) = delete;
    ~JSON_array() override;

    JSON_value_type get_type() const override { return value_array; }
    void write(std::string& out) const override;

    // An index not below size() raises JSON_object_index_out_of_range_exception.
    const std::shared_ptr<JSON_value>& get_value(std::size_t index) const;
    std::size_t size() const { return elements_.size(); }

    void append(std::shared_ptr<JSON_value> value) { elements_.push_back(std::move(value)); }
    const Elements& elements() const { return elements_; }

private:
    friend class JSON_tree_builder;
    void release_children() noexcept;

    Elements elements_;
};

} // namespace Vexa_runtimecore::Common
