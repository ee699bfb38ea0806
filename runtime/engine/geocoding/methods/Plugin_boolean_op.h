#pragma once

#include "geocoding/common/Plugin_method.h"

namespace Vexa_runtimecore::Geocoding {

// The n-ary boolean methods: every argument's truth, in order and without
// stopping early, folded by the derived class's `combine`; false without
// arguments.
template <typename Method>
class Plugin_boolean_op : public Plugin_method
{
public:
    void set_parameters(
        Property_set& parameters, const Character_tables* tables, const Field_index_map* field_index) override;
    void evaluate(Value_buffer& arguments, Property_set* context, Variant& result) override;

protected:
    bool ignore_spaces = true;
};

class Plugin_op_and final : public Plugin_boolean_op<Plugin_op_and>
{
public:
    static bool combine(bool running, bool truth) { return running && truth; }
};

class Plugin_op_or final : public Plugin_boolean_op<Plugin_op_or>
{
public:
    static bool combine(bool running, bool truth) { return running || truth; }
};

class Plugin_op_xor final : public Plugin_boolean_op<Plugin_op_xor>
{
public:
    static bool combine(bool running, bool truth) { return running != truth; }
};

extern template class Plugin_boolean_op<Plugin_op_and>;
extern template class Plugin_boolean_op<Plugin_op_or>;
extern template class Plugin_boolean_op<Plugin_op_xor>;

// "IgnoreSpaces", default true: the boolean methods' and "Select"'s one parameter.
bool read_ignore_spaces(Property_set& parameters);

} // namespace Vexa_runtimecore::Geocoding
