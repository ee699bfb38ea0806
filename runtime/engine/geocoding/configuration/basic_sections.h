#pragma once

namespace Vexa_runtimecore::Geocoding {

class Property_set;
class Section_reader;
struct Configuration_loading;

// A list of {name; value count k; values}: one wide text for k = 1, else k
// narrow UTF-8 texts as a list; a later name replaces an earlier one.
void read_property_list(Section_reader& reader, Property_set& properties);
// The character tables (section 7), the locator properties (section 1) and
// both passes over the input fields (section 2).
void read_character_tables(Configuration_loading& loading);
void read_locator_properties(Configuration_loading& loading);
void read_input_fields(Configuration_loading& loading);

} // namespace Vexa_runtimecore::Geocoding
