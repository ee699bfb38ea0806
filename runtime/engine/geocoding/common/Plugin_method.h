#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Property_set;
class Value_buffer;
class Variant;
struct Character_table;

// The configuration's character tables and its map from field name to field
// index, as a match method receives them with its parameters.
using Character_tables = std::vector<std::shared_ptr<Character_table>>;
using Field_index_map = std::map<std::string, std::int32_t>;

// Base of the named match methods: a method receives its merged parameters
// once, before any evaluation, then reads its arguments by position (each
// computed when read) and the evaluation context, and makes one result.
class Plugin_method
{
public:
    virtual ~Plugin_method() = default;
    virtual void set_parameters(
        Property_set& parameters, const Character_tables* tables, const Field_index_map* field_index)
        = 0;
    virtual void evaluate(Value_buffer& arguments, Property_set* context, Variant& result) = 0;
    virtual bool is_accumulating() { return false; }
    virtual void start_accumulation(Value_buffer& /*arguments*/) { }
    virtual void finish_accumulation(Property_set* /*context*/, Variant& /*result*/) { }
};

} // namespace Vexa_runtimecore::Geocoding
