#pragma once

#include "common/json/JSON_iterator.h"
#include "common/json/JSON_object.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Common {
class JSON_array;
class JSON_value;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::Geometry {

// The token stream a JSON_parser would give for the text of a value tree, so
// that one set of readers serves text and trees alike. The tree is walked in
// place (objects in their members' order) and must outlive the iterator.
// Unlike the parser's, the accessors take no strings for numbers.
class JSON_document_sequential final : public Common::JSON_iterator
{
public:
    explicit JSON_document_sequential(const Common::JSON_value& root);

    // The first call stands on the root, which must be an object or an array
    // (else JSON_parser_invalid_json_start_exception).
    Common::JSON_token next_token() override;
    Common::JSON_token current_token() const override { return token_; }
    Common::JSON_token skip_children() override;
    std::string current_string() const override;
    double current_double() const override;
    std::int32_t current_int32() const override;
    std::int64_t current_int64() const override;
    bool current_bool() const override;

private:
    struct Object_cursor
    {
        std::size_t member;
        const Common::JSON_object* object;
        bool started;
    };
    struct Array_cursor
    {
        std::size_t element;
        const Common::JSON_array* array;
        bool started;
    };

    void enter(const Common::JSON_value& value);
    void next_in_object();
    void next_in_array();
    // The number under a number token, else JSON_parser_invalid_token_exception.
    const Common::JSON_value& current_number() const;

    const Common::JSON_value& root_;
    Common::JSON_token token_ = Common::JSON_token::none;
    bool started_ = false;
    // One entry per open container, innermost last: JSON_value_type's
    // value_object or value_array.
    std::vector<int> container_kinds_;
    std::vector<Object_cursor> object_cursors_;
    std::vector<Array_cursor> array_cursors_;
    // The scalar the current token stands for.
    const Common::JSON_value* current_value_ = nullptr;
};

} // namespace Vexa_runtimecore::Geometry
