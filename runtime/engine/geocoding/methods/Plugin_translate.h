#pragma once

#include "geocoding/common/Plugin_method.h"
#include "geocoding/methods/Translation_table.h"

namespace Vexa_runtimecore::Geocoding {

// "Translate"(text) by the table of "Translate::From" and "Translate::To", or
// "Translate"(text, from, to) by a table made for the call.
class Plugin_translate final : public Plugin_method
{
public:
    void set_parameters(
        Property_set& parameters, const Character_tables* tables, const Field_index_map* field_index) override;
    void evaluate(Value_buffer& arguments, Property_set* context, Variant& result) override;

private:
    Translation_table table_;
};

} // namespace Vexa_runtimecore::Geocoding
