#pragma once

#include "geocoding/common/Candidate_formatter.h"
#include "geocoding/common/Plugin_method.h"
#include "geocoding/common/Property_set_impl.h"
#include "geocoding/configuration/Input_field_definition.h"
#include "geocoding/configuration/Mapping_schema.h"
#include "geocoding/configuration/Symbol.h"
#include "geocoding/configuration/Synonym_dictionary.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Spatial_reference;
}

namespace Vexa_runtimecore::Geocoding {

// A match method named in the file with its own parameters, bound again
// whenever the configuration's spatial reference changes.
struct Method_binding
{
    std::shared_ptr<Plugin_method> method;
    std::shared_ptr<Property_set_impl> parameters;
};

// Everything a configuration file holds, as the section readers fill it. The
// configuration owns the whole graph; pointers between its parts are plain.
struct Configuration_contents
{
    Character_tables character_tables;
    std::vector<std::unique_ptr<Candidate_formatter>> candidate_formatters;
    Symbol text_symbol;
    Symbol terminator_symbol;
    Symbol* multi_field_root = nullptr;
    Symbol* single_line_root = nullptr;
    std::vector<std::unique_ptr<Symbol>> symbols;
    std::shared_ptr<Property_set_impl> properties = std::make_shared<Property_set_impl>();
    std::vector<Input_field_definition> input_fields;
    Input_field_definition single_line_field;
    bool has_single_line_field = false;
    std::vector<std::unique_ptr<Synonym_dictionary>> synonym_dictionaries;
    Mapping_schema mapping_schema;
    Field_index_map field_index_by_name;
    std::vector<Method_binding> method_bindings;
    std::shared_ptr<Geometry::Spatial_reference> spatial_reference;
};

// Gives the method its own parameters merged with the configuration's
// properties, its character tables and its field names.
void bind_method(Configuration_contents& contents, const Method_binding& binding);

} // namespace Vexa_runtimecore::Geocoding
