/*
 * Loads a locator's compound file into typed lists of parts, which the getters then serve by
 * position. initialize stores the parameters and runs load_everything, which lists the entries,
 * reads the field list, optionally picks parts to skip, loads the rest and finally ties the
 * internal dictionaries to the main ones. The field list has to come first because the part
 * loaders translate the file's field positions through field_map_. An exception in any of these
 * steps goes through release, which puts the object back in its default state.
 */
#include "geocoding/data/Data_manager_impl.h"

#include "common/errors/Common_exceptions.h"
#include "common/text/utf_text.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Memory_manager.h"
#include "geocoding/data/Geometry_storage_impl.h"
#include "geocoding/data/Relationship_impl.h"
#include "geocoding/data/Relationship_reverse_impl.h"
#include "geocoding/data/bit_stream_values.h"
#include "geocoding/search/Dictionary_impl.h"
#include "geocoding/search/Dictionary_l2_impl.h"
#include "geocoding/search/Dictionary_tree.h"
#include "geocoding/storage/Bit_stream.h"
#include "geocoding/storage/Compound_file_storage.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Envelope.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

namespace {

// The type codes of the field list's type names, matched exactly.
struct Field_type_name
{
    const char* name;
    std::uint8_t code;
};
constexpr Field_type_name field_type_names[] = {
    { "string", 1 },
    { "Int", 2 },
    { "float", 3 },
    { "dateTime", 4 },
    { "oid", 5 },
    { "uuid", 6 },
    { "geometry", 7 },
};

// The comparison is case-sensitive: "Int" gives 2, while "int" gives 0 like any unknown name.
std::uint8_t field_type_of(const std::string& name)
{
    for (const Field_type_name& type : field_type_names)
        if (name == type.name)
            return type.code;
    return 0;
}

// Takes the text from the last dot on and raises ASCII letters only, so "a.b.rel" gives ".REL". A
// name without a dot gives an empty string, which matches none of the extensions compared here.
std::string upper_extension(const std::string& name)
{
    const auto dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    for (char& c : extension)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return extension;
}

std::string read_text(Bit_stream& bits)
{
    const std::uint32_t count = bits.read_uint32();
    // The count is checked against the bits left before the string is allocated, so a corrupt
    // count cannot ask for a huge buffer. The product is taken in 64 bits: a count of 0x10000000
    // times 16 would wrap to 0 in 32 bits and pass.
    if (std::uint64_t(count) * 16 > bits.remaining_bits())
        throw Unsupported_file_format_exception();
    std::u16string units(count, u'\0');
    for (auto& unit : units)
        unit = bits.read_uint16();
    std::string text;
    Common::wide_to_utf8_dropping(units, text, Common::Broken_pair::drop_both_units);
    return text;
}

std::string trimmed(const std::string& text)
{
    // Blank means a space or the ASCII controls from tab to carriage return; bytes of multi-byte
    // UTF-8 characters are never cut off.
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t first = 0, last = text.size();
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// A Z or M range as the bounds part gives it: swapped when reversed, both
// NaN when only the maximum is one.
std::pair<double, double> normalised_range(double min, double max)
{
    // A NaN minimum must leave here with its maximum unchanged: comparisons with NaN are false, so
    // it would otherwise reach the last return and lose the maximum. With 5 and 2 the next test
    // swaps them to 2 and 5.
    if (max >= min || std::isnan(min))
        return { min, max };
    if (min > max)
        return { max, min };
    return { std::nan(""), std::nan("") };
}

} // namespace

void Data_manager_impl::notify_dictionaries()
{
    // The dictionaries of this engine keep no state that a notification would refresh.
}

std::uint8_t Data_manager_impl::get_field_type(std::int32_t index)
{
    const auto found = field_types_.find(index);
    return found == field_types_.end() ? 0 : found->second;
}

std::shared_ptr<Geometry::Envelope> Data_manager_impl::get_extent()
{
    if (!geometry_storages_.empty())
        return geometry_storages_.front()->extent();
    return bounds_;
}

void Data_manager_impl::initialize(const Data_manager_parameters& parameters)
{
    // Both argument checks stand outside the try block, so a second call on a loaded manager
    // throws without releasing what it holds.
    if (initialized_)
        throw std::invalid_argument("Data manager is already initialized");
    if (!parameters.memory_manager)
        throw std::invalid_argument("Memory manager is not set");
    // Stored before loading starts, because the loaders read parameters_ and release needs its
    // memory manager to undo registrations.
    parameters_ = parameters;
    try {
        load_everything();
    } catch (...) {
        release();
        throw;
    }
    initialized_ = true;
}

void Data_manager_impl::release()
{
    // Consumers are removed first, while parameters_ still holds the memory manager; the
    // assignment at the end replaces every member with its default.
    for (const auto& consumer : registered_)
        parameters_.memory_manager->remove_consumer(consumer);
    registered_.clear();
    if (storage_)
        storage_->close();
    *this = Data_manager_impl();
}

void Data_manager_impl::load_everything()
{
    storage_ = Compound_file_storage::create();
    storage_->open(parameters_.path);
    if (!storage_->is_open())
        throw Common::File_not_found_exception();
    const std::vector<Entry> entries = plain_entries();
    read_field_list(entries);
    // An empty map means either no ".FLD" entry or a list of zero fields; both are rejected.
    if (field_map_.empty())
        throw Unsupported_file_format_exception();
    std::unordered_set<std::string> skipped;
    // Needs field_map_, so it cannot move ahead of read_field_list.
    if (parameters_.exclude_redundant_relations)
        skipped = find_redundant_parts(entries);
    // Parts are appended in the order of the file's entries, so the indexes the getters take
    // follow that order within each kind, with skipped parts leaving no gap.
    for (const Entry& entry : entries)
        if (!skipped.count(entry.name))
            load_part(entry);
    // Linking waits until every part is loaded, since an internal dictionary may come before its
    // relationship or its main dictionary in the file.
    link_internal_dictionaries();
}

std::vector<Data_manager_impl::Entry> Data_manager_impl::plain_entries() const
{
    std::vector<Entry> entries;
    bool is_storage = false;
    std::int64_t size = 0;
    std::string name;
    for (bool more = storage_->first_entry(&is_storage, &size, &name); more;
         more = storage_->next_entry(&is_storage, &size, &name))
        if (!is_storage)
            entries.push_back({ name, size });
    return entries;
}

std::shared_ptr<Bit_stream> Data_manager_impl::open_entry(const Entry& entry) const
{
    auto stream = storage_->open_stream(entry.name);
    if (!stream)
        throw Unsupported_file_format_exception();
    // A negative size is raised to 0 first; cast directly to unsigned it would become an enormous
    // length.
    return std::make_shared<Bit_stream>(stream, static_cast<std::uint64_t>(std::max<std::int64_t>(entry.size, 0)));
}

void Data_manager_impl::read_field_list(const std::vector<Entry>& entries)
{
    const auto list = std::find_if(
        entries.begin(), entries.end(), [](const Entry& entry) { return upper_extension(entry.name) == ".FLD"; });
    // Returning leaves field_map_ empty, which load_everything turns into an exception.
    if (list == entries.end())
        return;
    auto bits = open_entry(*list);
    bits->skip_bits(32);
    const std::uint32_t count = bits->read_uint32();
    // Each field takes two text counts at least.
    if (std::uint64_t(count) * 64 > bits->remaining_bits())
        throw Unsupported_file_format_exception();
    // Maps a field's position in the file's list to its configuration index: if the third name
    // listed has index 7, map[2] becomes 7.
    Field_map map(count);
    for (auto& index : map) {
        // Only the name is trimmed. The type text is compared as it stands, so a type with a
        // trailing space gets code 0.
        const std::string name = trimmed(read_text(*bits));
        const std::string type = read_text(*bits);
        const auto found = parameters_.field_indices.find(name);
        // A listed field that the configuration does not know stops the whole load rather than
        // being skipped.
        if (found == parameters_.field_indices.end())
            throw Invalid_locator_properties_exception();
        index = static_cast<std::uint32_t>(found->second);
        field_types_[found->second] = field_type_of(type);
    }
    field_map_ = std::move(map);
}

// Compares ".REL" and ".L2D" parts with each other by their sets of fields. With parts over {0},
// {0, 2} and {0, 1, 2}, the first two are skipped and the last stays; two parts over the same set
// do not displace each other.
std::unordered_set<std::string> Data_manager_impl::find_redundant_parts(const std::vector<Entry>& entries)
{
    std::vector<std::pair<std::string, std::vector<std::uint32_t>>> lists;
    for (const Entry& entry : entries) {
        const std::string extension = upper_extension(entry.name);
        if (extension != ".REL" && extension != ".L2D")
            continue;
        auto bits = open_entry(entry);
        // The number handed to read_field_positions comes after 32 bits in a ".REL" part but after
        // 64 in a ".L2D" part.
        bits->skip_bits(extension == ".REL" ? 32 : 64);
        std::vector<std::uint32_t> fields = read_field_positions(*bits, bits->read_uint32(), field_map_);
        // A part without fields is left out of the comparison, as an empty set is included in
        // every other and the part would be skipped.
        if (fields.empty())
            continue;
        // std::includes requires both ranges to be sorted.
        std::sort(fields.begin(), fields.end());
        lists.emplace_back(entry.name, std::move(fields));
    }
    std::unordered_set<std::string> skipped;
    for (const auto& [name, fields] : lists) {
        for (const auto& other : lists) {
            // The inequality test is essential: each list includes itself, so without it every
            // part compared would be skipped.
            if (other.second != fields
                && std::includes(other.second.begin(), other.second.end(), fields.begin(), fields.end())) {
                skipped.insert(name);
                break;
            }
        }
    }
    return skipped;
}

void Data_manager_impl::load_part(const Entry& entry)
{
    const std::string extension = upper_extension(entry.name);
    static constexpr const char* known[]
        = { ".GGD", ".GGW", ".STD", ".REL", ".WDR", ".STR", ".REV", ".SHS", ".BOUNDS", ".L2D" };
    // Entries with other extensions, ".FLD" among them, are ignored without being opened.
    if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return extension == k; }))
        return;
    auto bits = open_entry(entry);
    std::shared_ptr<Memory_consumer> part;
    if (extension == ".GGD") {
        part = load_dictionary(*bits, bits, 3);
    } else if (extension == ".GGW") {
        part = load_dictionary(*bits, bits, 1);
    } else if (extension == ".STD") {
        part = load_dictionary(*bits, bits, 2);
    } else if (extension == ".REL" || extension == ".WDR" || extension == ".STR") {
        auto relationship = std::make_shared<Relationship_impl>();
        relationship->load(bits, field_map_);
        // Only ".REL" parts are reachable through get_relationship. The other two are kept for
        // linking, with kind numbers that must agree with those given to load_dictionary for
        // ".GGW" (1) and ".STD" (2).
        if (extension == ".REL")
            relationships_.push_back(relationship);
        else
            internal_relationships_.push_back({ relationship, std::uint8_t(extension == ".WDR" ? 1 : 2) });
        part = relationship;
    } else if (extension == ".REV") {
        auto reverse = std::make_shared<Relationship_reverse_impl>();
        reverse->load(bits, field_map_);
        reverse_relationships_.push_back(reverse);
        part = reverse;
    } else if (extension == ".SHS") {
        auto geometries = std::make_shared<Geometry_storage_impl>();
        geometries->load(bits, field_map_);
        geometry_storages_.push_back(geometries);
        part = geometries;
    } else if (extension == ".L2D") {
        auto level2 = std::make_shared<Dictionary_l2_impl>();
        const Field_map& map = field_map_;
        level2->load(
            bits, [&map](std::uint32_t position) { return map_field(map, position); }, parameters_.cache_relations);
        l2_dictionaries_.push_back(level2);
        part = level2;
    } else {
        // Bounds set no part, so they are not registered with the memory manager.
        load_bounds(*bits);
    }
    if (part) {
        parameters_.memory_manager->add_consumer(entry.name, part);
        // Remembered so that release can detach exactly the parts that were added.
        registered_.push_back(part);
    }
}

// Reads the field position ahead of the tree, then hands the stream on to the tree. Moving owner
// leaves bits valid because load_part still holds its own pointer to the same stream.
std::shared_ptr<Memory_consumer> Data_manager_impl::load_dictionary(
    Bit_stream& bits, std::shared_ptr<Bit_stream> owner, int kind)
{
    bits.skip_bits(32);
    const std::uint32_t field = map_field(field_map_, bits.read_uint32());
    // A field beyond the end of the flags gets 0, which turns on neither option below.
    const std::uint8_t flag = field < parameters_.dictionary_flags.size() ? parameters_.dictionary_flags[field] : 0;
    auto tree = std::make_shared<Dictionary_tree>();
    tree->load(std::move(owner), !parameters_.compressed_dictionaries);
    auto dictionary = std::make_shared<Dictionary_impl>();
    dictionary->attach_tree(tree, field, nullptr);
    dictionary->set_skip_leading_zeros(flag == 1);
    dictionary->set_digits_only(flag == 2);
    // Kind 3 is a main dictionary, visible through get_dictionary; kinds 1 and 2 are held back
    // until they are linked.
    if (kind == 3) {
        dictionaries_.push_back(dictionary);
    } else {
        std::u16string splitters
            = field < parameters_.word_splitters.size() ? parameters_.word_splitters[field] : std::u16string();
        if (splitters.empty())
            splitters.push_back(u' ');
        internal_dictionaries_.push_back({ dictionary, static_cast<std::uint8_t>(kind), std::move(splitters) });
    }
    return dictionary;
}

void Data_manager_impl::link_internal_dictionaries()
{
    // Compares totals over both kinds only. Two word dictionaries with one ".WDR" and one ".STR"
    // pass here, and the search by kind and field below has to catch a missing partner.
    if (internal_dictionaries_.size() != internal_relationships_.size())
        throw std::runtime_error("Internal relationships number does not match number of internal dictionaries");
    for (const Internal_dictionary_entry& entry : internal_dictionaries_) {
        const std::uint32_t field = entry.dictionary->id();
        const auto relationship = std::find_if(
            internal_relationships_.begin(), internal_relationships_.end(), [&](const Internal_relationship_entry& r) {
                // The field count is tested before position 0 is read, so a relationship without
                // fields is passed over. The first match wins.
                return r.kind == entry.kind && r.relationship->field_count() > 0
                    && r.relationship->field_position(0) == field;
            });
        if (relationship == internal_relationships_.end())
            throw std::runtime_error("Internal dictionary does not have matching internal relationship");
        const auto dictionary = std::find_if(dictionaries_.begin(), dictionaries_.end(),
            [&](const std::shared_ptr<Dictionary>& d) { return d->id() == field; });
        if (dictionary == dictionaries_.end())
            throw std::runtime_error("Internal dictionary/relationship does not match any L1 dictionary");
        if (entry.kind == 1)
            (*dictionary)->attach_word_dictionary(entry.dictionary, relationship->relationship, entry.word_splitters);
        else
            (*dictionary)->attach_standard_dictionary(entry.dictionary, relationship->relationship);
    }
}

void Data_manager_impl::load_bounds(Bit_stream& bits)
{
    bits.skip_bits(64);
    double values[8];
    for (double& value : values)
        value = read_double(bits);
    // The file gives each range as a minimum and maximum pair, while the constructor takes both
    // minima before both maxima, hence the order 0, 2, 1, 3.
    auto bounds = std::make_shared<Geometry::Envelope>(values[0], values[2], values[1], values[3]);
    const auto [zmin, zmax] = normalised_range(values[4], values[5]);
    const auto [mmin, mmax] = normalised_range(values[6], values[7]);
    bounds->add_attribute(Geometry::Semantics::z);
    bounds->add_attribute(Geometry::Semantics::m);
    bounds->set_interval(Geometry::Semantics::z, 0, zmin, zmax);
    bounds->set_interval(Geometry::Semantics::m, 0, mmin, mmax);
    bounds_ = std::move(bounds);
}

} // namespace Vexa_runtimecore::Geocoding
