#pragma once

namespace Vexa_runtimecore::Geocoding {

class Property_set;
class Value_buffer;
class Variant;

// Base of the named match methods: a method reads its arguments by position
// (each computed when read) and the evaluation context, and makes one result.
// The method factory adds how a method receives its parameters.
class Plugin_method
{
public:
    virtual ~Plugin_method() = default;
    virtual void evaluate(Value_buffer& arguments, Property_set* context, Variant& result) = 0;
    virtual bool is_accumulating() { return false; }
    virtual void start_accumulation(Value_buffer& /*arguments*/) { }
    virtual void finish_accumulation(Property_set* /*context*/, Variant& /*result*/) { }
};

} // namespace Vexa_runtimecore::Geocoding
