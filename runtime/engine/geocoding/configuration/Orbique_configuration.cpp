/*
 * Loads a configuration from a stream and then builds rows from its schema. The constructor takes
 * in all bytes, reads the section directory and runs the section readers in a fixed order over one
 * Configuration_loading, where earlier steps leave numbers and links for later ones. That object
 * and the bytes are locals, so contents_ must not point into them once construction ends. Later
 * calls work on contents_ alone: set_spatial_reference updates it and binds the methods again, and
 * make_row turns its reference fields into a row.
 */
#include "geocoding/configuration/Orbique_configuration.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Input_stream.h"
#include "geocoding/configuration/Configuration_loading.h"
#include "geocoding/configuration/basic_sections.h"
#include "geocoding/configuration/dictionary_sections.h"
#include "geocoding/configuration/grammar_section.h"
#include "geocoding/configuration/mapping_sections.h"
#include "geocoding/data/Get_db_geometry_method.h"
#include "geocoding/data/Get_virtual_geometry_method.h"
#include "geocoding/data/Real_field.h"
#include "geocoding/data/Virtual_field.h"
#include "geocoding/data/Virtual_row_impl.h"
#include "geocoding/methods/Plugin_factory.h"

namespace Vexa_runtimecore::Geocoding {

namespace {

constexpr std::uint32_t magic = 0x53424C4F;
constexpr std::uint32_t version = 1;
// One byte of id and eight of offset, as read_directory takes them.
constexpr std::size_t directory_entry_bytes = 9;
// Offsets are stored in 64 bits but only 32 of them address a section.
constexpr std::uint64_t largest_offset = 0xFFFFFFFFu;
constexpr std::int32_t read_step = 1 << 16;

// The whole stream, read from its start; a file too large for a 32-bit
// offset to address is refused rather than held.
std::vector<std::uint8_t> read_all(Input_stream& stream)
{
    std::vector<std::uint8_t> bytes;
    stream.seek(0);
    for (;;) {
        const std::size_t size = bytes.size();
        if (size > largest_offset)
            throw Unsupported_file_format_exception();
        // The buffer grows by a full step and is cut back to what arrived: 70000 bytes come as
        // 65536 and then 4464, and the short read ends the loop. A size that is an exact multiple
        // of the step takes one more read, which brings nothing. A negative result counts as no
        // bytes.
        bytes.resize(size + read_step);
        const std::int32_t got = stream.read(bytes.data() + size, read_step);
        bytes.resize(size + (got > 0 ? got : 0));
        if (got < read_step)
            return bytes;
    }
}

// The header and directory; the later of two entries for one id wins, and an
// offset at or past the file's end is refused.
void read_directory(Configuration_loading& loading)
{
    Section_reader reader(loading.bytes, 0);
    // The two words are read in file order, the version only when the magic matches.
    if (reader.u32() != magic || reader.u32() != version)
        throw Unsupported_file_format_exception();
    for (std::uint16_t d = reader.count(directory_entry_bytes); d > 0; --d) {
        const std::uint8_t id = reader.u8();
        const std::uint64_t offset = reader.u64();
        if (offset >= loading.bytes.size())
            throw_malformed();
        loading.directory[id] = static_cast<std::uint32_t>(offset);
    }
}

void copy_override_properties(Property_set& from, Property_set& to)
{
    std::vector<std::string> names;
    from.get_property_names(names);
    for (const std::string& name : names) {
        Variant value;
        // A name whose value cannot be fetched leaves the target's own value in place.
        if (from.get_property(name, value))
            to.set_property(name, std::move(value));
    }
}

// Symbols flagged as searched through the data dictionaries.
void mark_dictionary_symbols(Configuration_contents& contents)
{
    const Mapping_schema& schema = contents.mapping_schema;
    // An index past the fields, or a field without a symbol, is skipped here and not refused.
    for (const Field_annotation& annotation : schema.field_annotations)
        if (annotation.dictionary && annotation.field < schema.reference_fields.size()) {
            Symbol* symbol = schema.reference_fields[annotation.field].symbol;
            if (symbol != nullptr)
                symbol->dictionary = true;
        }
}

} // namespace

void bind_method(Configuration_contents& contents, const Method_binding& binding)
{
    // The tables and field names go by address. Both live inside the configuration, which cannot
    // be copied, so the addresses hold for its lifetime.
    set_merged_parameters(*binding.method, *binding.parameters, *contents.properties, &contents.character_tables,
        &contents.field_index_by_name);
}

Orbique_configuration::Orbique_configuration(Input_stream& stream, Property_set* overrides)
{
    const std::vector<std::uint8_t> bytes = read_all(stream);
    Configuration_loading loading(contents_, bytes);
    // Must precede the section readers, since loading.section() finds a section through this
    // directory.
    read_directory(loading);
    read_character_tables(loading);
    read_locator_properties(loading);
    // Applied after the file's own properties so that the overrides are written last, and before
    // the remaining readers run.
    if (overrides != nullptr)
        copy_override_properties(*overrides, *contents_.properties);
    read_input_fields(loading);
    read_mapping_schema(loading);
    read_candidate_formatters(loading);
    read_grammar(loading);
    read_synonym_dictionaries(loading);
    // The number is 1-based and 0 means none: 3 selects symbols[2], and a number past the list
    // throws. The lookup has to wait until the symbols have been read.
    if (loading.single_line_root_number != 0)
        contents_.single_line_root
            = contents_.symbols[checked_reference(loading.single_line_root_number, contents_.symbols.size())].get();
    attach_variants_sources(loading);
    build_terminal_dictionaries(loading);
    build_built_in_symbols(contents_);
    for (const auto& binding : loading.deferred_bindings)
        binding();
    // Runs after the deferred links, because it follows the symbol pointers of the fields and
    // passes over null ones.
    mark_dictionary_symbols(contents_);
    // Going through the setter publishes the property and binds the methods against the finished
    // contents.
    if (contents_.spatial_reference)
        set_spatial_reference(contents_.spatial_reference);
}

Orbique_configuration::~Orbique_configuration() = default;

void Orbique_configuration::set_spatial_reference(std::shared_ptr<Geometry::Spatial_reference> spatial_reference)
{
    contents_.spatial_reference = spatial_reference;
    // Set before the loop, since bind_method merges these properties into each method's
    // parameters; binding first would hand out the previous reference.
    contents_.properties->set_property("Locator.SpatialReference", Variant::make_spatial_reference(spatial_reference));
    for (const Method_binding& binding : contents_.method_bindings)
        bind_method(contents_, binding);
}

std::shared_ptr<Virtual_row_impl> Orbique_configuration::make_candidate_row() const
{
    return make_row(true);
}

std::shared_ptr<Virtual_row_impl> Orbique_configuration::make_reverse_row() const
{
    return make_row(false);
}

std::shared_ptr<Virtual_row_impl> Orbique_configuration::make_row(bool computed_shape) const
{
    const Mapping_schema& schema = contents_.mapping_schema;
    auto row = std::make_shared<Virtual_row_impl>();
    for (std::size_t i = 0; i < schema.reference_fields.size(); ++i) {
        const Reference_field_definition& field = schema.reference_fields[i];
        const auto computed = schema.virtual_field_methods.find(field.name);
        // A field is computed when its name has a virtual method, else stored. The index i counts
        // both kinds: with a computed field between two stored ones, the stored ones get 0 and 2.
        // The schema keeps ownership of the methods handed over here.
        if (computed == schema.virtual_field_methods.end())
            row->add_field(std::make_unique<Real_field>(field.name, static_cast<std::int32_t>(i), field.method.get()));
        else
            row->add_field(std::make_unique<Virtual_field>(field.name, *computed->second));
    }
    if (computed_shape && schema.geometry_method)
        row->set_geometry_method(std::make_unique<Get_virtual_geometry_method>(*schema.geometry_method));
    else
        row->set_geometry_method(std::make_unique<Get_db_geometry_method>());
    return row;
}

} // namespace Vexa_runtimecore::Geocoding
