/*
 * Builds a whole locator data file from a table of records, adding one named stream after another
 * to a Locator_data_writer. Coded fields are reduced to sorted keys, and a key's position in that
 * list is the number that the dictionaries, relationships and reverse columns share. Shapes are
 * renumbered by place, and the same ids order the geometry storage, fill the last reverse column
 * and lead back to the records. Level-2 parts come last but for the bounds, because they pair up
 * the keys found for the coded fields.
 */
#include "support/reference_locator_writer.h"

#include "geocoding/search/Dictionary_tree.h"
#include "support/Locator_data_writer.h"
#include "support/dictionary_part_writer.h"
#include "support/locator_part_writer.h"
#include "support/relationship_part_writer.h"
#include "support/sparse_trie_writer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <set>

namespace {

// Stands for a text without a key, and is what the reverse column holds for a record whose value
// is empty.
constexpr std::uint32_t no_key = std::numeric_limits<std::uint32_t>::max();

// Lays the keys out as a tree and stores its node values in order. The keys must be sorted, as
// their positions serve as ids elsewhere.
std::string dictionary_of(std::uint32_t position, const std::vector<std::u16string>& sorted_keys)
{
    const auto tree = Vexa_runtimecore::Geocoding::build_tree(sorted_keys);
    std::vector<std::uint32_t> nodes(tree->value_count());
    for (std::uint32_t i = 0; i < nodes.size(); ++i)
        nodes[i] = tree->at(i);
    return write_dictionary_part(position, nodes);
}

// A binary search, so the keys must be sorted by code unit. With the keys "Alder" and "Umber",
// "Umber" gives 1 and "Birch" gives no_key.
std::uint32_t key_of(const std::vector<std::u16string>& keys, const std::u16string& text)
{
    const auto found = std::lower_bound(keys.begin(), keys.end(), text);
    return found != keys.end() && *found == text ? static_cast<std::uint32_t>(found - keys.begin()) : no_key;
}

// A relationship from each key (by position in `related`) to its ids.
std::string relationship_of(const std::vector<std::uint32_t>& positions,
    const std::vector<std::set<std::uint32_t>>& related, std::uint32_t block_size)
{
    std::vector<std::vector<std::uint32_t>> lists;
    lists.reserve(related.size());
    // The sets hand over their ids ascending and without repeats.
    for (const auto& ids : related)
        lists.push_back(code_id_list(std::vector<std::uint32_t>(ids.begin(), ids.end())));
    return write_relationship_part(positions, lists, block_size);
}

// Splits at spaces and drops empty pieces, so "N  Alder" with two spaces gives "N" and "Alder". At
// the last word the end is clamped to the text's size, and begin then passes it, which ends the
// loop.
std::vector<std::u16string> words_of(const std::u16string& text)
{
    std::vector<std::u16string> words;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        const std::size_t end = std::min(text.find(u' ', begin), text.size());
        if (end > begin)
            words.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return words;
}

// Expects decimal digits only: "811" runs through 8 and 81 to 811. An empty text gives 0, and
// values past 32 bits wrap.
std::uint32_t number_of(const std::u16string& digits)
{
    std::uint32_t number = 0;
    for (char16_t c : digits)
        number = number * 10 + static_cast<std::uint32_t>(c - u'0');
    return number;
}

// A word or standardisation dictionary of a field and its relationship to
// the field's keys.
void add_internal_parts(Locator_data_writer& writer, const std::string& dictionary_name,
    const std::string& relationship_name, std::uint32_t position,
    std::map<std::u16string, std::set<std::uint32_t>> keys_of_text, std::uint32_t block_size)
{
    // The map yields its texts in sorted order, as the dictionary needs, and the two lists stay
    // parallel: related[i] holds the keys of texts[i].
    std::vector<std::u16string> texts;
    std::vector<std::set<std::uint32_t>> related;
    for (auto& [text, keys] : keys_of_text) {
        texts.push_back(text);
        related.push_back(std::move(keys));
    }
    writer.add_stream(dictionary_name, dictionary_of(position, texts));
    writer.add_stream(relationship_name, relationship_of({ position }, related, block_size));
}

// Adds the streams of one coded field, named after its position. `keys` must be the list from
// reference_keys, since every id written here is a position in it.
void add_coded_parts(Locator_data_writer& writer, std::uint32_t position, const Reference_field& field,
    const std::vector<std::u16string>& keys, std::uint32_t block_size)
{
    const std::string stem = "f" + std::to_string(position);
    writer.add_stream(stem + ".GGD", dictionary_of(position, keys));
    std::vector<std::set<std::uint32_t>> records(keys.size());
    // A record with an empty value has no key and enters no list.
    for (std::uint32_t r = 0; r < field.values.size(); ++r)
        if (const auto key = key_of(keys, field.values[r]); key != no_key)
            records[key].insert(r);
    writer.add_stream(stem + ".REL", relationship_of({ position }, records, block_size));
    if (field.words) {
        // A word leads to every key it occurs in: with the keys "Alder Hill" and "Umber Hill",
        // "Hill" leads to 0 and 1, "Alder" to 0 only.
        std::map<std::u16string, std::set<std::uint32_t>> keys_of_word;
        for (std::uint32_t k = 0; k < keys.size(); ++k)
            for (const auto& word : words_of(keys[k]))
                keys_of_word[word].insert(k);
        add_internal_parts(writer, stem + ".GGW", stem + ".WDR", position, std::move(keys_of_word), block_size);
    }
    if (!field.spellings.empty()) {
        std::map<std::u16string, std::set<std::uint32_t>> keys_of_spelling;
        for (const auto& group : field.spellings) {
            for (const auto& spelling : group) {
                // The entry is made even if no spelling of the group is a key. For the group "St"
                // and "Street" with "Street" the only key, both spellings lead to key 0. A
                // spelling found in several groups gathers the keys of all of them.
                auto& of = keys_of_spelling[spelling];
                for (const auto& other : group)
                    if (const auto key = key_of(keys, other); key != no_key)
                        of.insert(key);
            }
        }
        add_internal_parts(writer, stem + ".STD", stem + ".STR", position, std::move(keys_of_spelling), block_size);
    }
}

// The smallest or largest x or y of all points, turned from grid units into map coordinates by
// scale and origin. The index shift plays no part. At least one point is needed, or the start
// value remains.
double bound(const std::vector<Stored_shape>& shapes, bool y, bool max, const Geometry_storage_options& options)
{
    std::int32_t extreme = max ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
    for (const auto& shape : shapes)
        for (const auto& part : shape.parts)
            for (const auto& p : part)
                extreme = max ? std::max(extreme, y ? p.y : p.x) : std::min(extreme, y ? p.y : p.x);
    return extreme * options.xy_scale + (y ? options.y_origin : options.x_origin);
}

// The bits of x and y interleaved, x in the even bits.
std::uint64_t z_order(std::uint32_t x, std::uint32_t y)
{
    // For x = 3 and y = 1, x sets bits 0 and 2 and y sets bit 1, which gives 7.
    std::uint64_t code = 0;
    for (int bit = 0; bit < 32; ++bit)
        code |= (std::uint64_t(x >> bit & 1) << (2 * bit)) | (std::uint64_t(y >> bit & 1) << (2 * bit + 1));
    return code;
}

} // namespace

std::vector<std::uint32_t> reference_geometry_ids(const Reference_table& table)
{
    const auto count = static_cast<std::uint32_t>(table.shapes.size());
    // Shapes without points keep the centre (0, 0), so they still get a place in the order.
    std::vector<std::array<std::int64_t, 2>> centres(count, { 0, 0 });
    // Starting from 0, the minimum moves the centres only when some are negative. Subtracting it
    // makes all of them non-negative, and the difference still fits 32 bits.
    std::int64_t min_x = 0, min_y = 0;
    for (std::uint32_t r = 0; r < count; ++r) {
        std::int64_t x0 = INT64_MAX, x1 = INT64_MIN, y0 = INT64_MAX, y1 = INT64_MIN;
        for (const auto& part : table.shapes[r].parts)
            for (const auto& p : part) {
                x0 = std::min<std::int64_t>(x0, p.x);
                x1 = std::max<std::int64_t>(x1, p.x);
                y0 = std::min<std::int64_t>(y0, p.y);
                y1 = std::max<std::int64_t>(y1, p.y);
            }
        if (x0 <= x1)
            centres[r] = { (x0 + x1) / 2, (y0 + y1) / 2 };
        min_x = std::min(min_x, centres[r][0]);
        min_y = std::min(min_y, centres[r][1]);
    }
    // The record number is the second sort key, so shapes with the same code keep their record
    // order and the result is the same on each run.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keyed(count);
    for (std::uint32_t r = 0; r < count; ++r)
        keyed[r] = { z_order(static_cast<std::uint32_t>(centres[r][0] - min_x),
                         static_cast<std::uint32_t>(centres[r][1] - min_y)),
            r };
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::uint32_t> ids(count);
    // Inverts the sorted order: if the records come out as 2, 0, 1, then ids[2] = 0, ids[0] = 1
    // and ids[1] = 2.
    for (std::uint32_t g = 0; g < count; ++g)
        ids[keyed[g].second] = g;
    return ids;
}

std::vector<std::u16string> reference_keys(const Reference_field& field)
{
    std::vector<std::u16string> keys;
    for (const auto& value : field.values)
        if (!value.empty())
            keys.push_back(value);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

// The number of shapes sets the number of records, so each field needs a value for each shape. A
// level-2 pair must name two coded fields, as other fields have no keys.
std::string write_reference_locator(const Reference_table& table, const Reference_locator_options& options)
{
    const auto field_count = static_cast<std::uint32_t>(table.fields.size());
    const auto record_count = static_cast<std::uint32_t>(table.shapes.size());
    Locator_data_writer writer(options.container_block, options.seed);

    std::vector<std::pair<std::u16string, std::u16string>> field_list;
    for (const auto& field : table.fields)
        field_list.emplace_back(field.name, field.number || field.coded ? u"Int" : u"string");
    // The geometry id takes the position after the table's fields, which is why field_count serves
    // as its position below.
    field_list.emplace_back(u"Shape_id", u"Int");
    writer.add_stream("data.FLD", write_field_list(field_list));

    // Kept for all fields because the level-2 parts need them again; the list stays empty for a
    // field that is not coded.
    std::vector<std::vector<std::u16string>> keys(field_count);
    std::vector<Reverse_column> columns;
    for (std::uint32_t position = 0; position < field_count; ++position) {
        const Reference_field& field = table.fields[position];
        if (field.coded) {
            keys[position] = reference_keys(field);
            add_coded_parts(writer, position, field, keys[position], options.storage_block);
            std::vector<std::uint32_t> coded;
            coded.reserve(record_count);
            for (const auto& value : field.values)
                coded.push_back(key_of(keys[position], value));
            columns.push_back({ position, std::move(coded) });
        } else if (field.number) {
            std::vector<std::uint32_t> numbers;
            numbers.reserve(record_count);
            for (const auto& value : field.values)
                numbers.push_back(number_of(value));
            columns.push_back({ position, std::move(numbers) });
        } else {
            columns.push_back({ position, field.values });
        }
    }
    std::vector<std::uint32_t> ids = reference_geometry_ids(table);
    // Shape ids[r] of the storage is the shape of record r, the same id that the reverse column
    // gives for r.
    std::vector<Stored_shape> stored(record_count);
    for (std::uint32_t r = 0; r < record_count; ++r)
        stored[ids[r]] = table.shapes[r];
    // Records by geometry id: what a search near a point follows from the
    // shapes the geometry storage finds.
    std::vector<std::set<std::uint32_t>> records_of_shape(record_count);
    for (std::uint32_t r = 0; r < record_count; ++r)
        records_of_shape[ids[r]].insert(r);
    writer.add_stream("data.REL", relationship_of({ field_count }, records_of_shape, options.storage_block));
    // The ids are moved away here, so their uses above must come first.
    columns.push_back({ field_count, std::move(ids) });
    writer.add_stream("data.REV", write_reverse_relationship_part(record_count, columns, options.storage_block));

    // A copy, so that the geometry id field can be set whatever the caller's options hold.
    Geometry_storage_options shapes = options.shapes;
    shapes.geometry_id_field = field_count;
    writer.add_stream("data.SHS", write_geometry_storage(stored, shapes));

    for (const auto& [a, b] : table.level2) {
        // Groups the records by key pair; the ordered map gives each pair once, in ascending
        // order. A record lacking either key is left out.
        std::map<std::vector<std::uint32_t>, std::set<std::uint32_t>> records_of_pair;
        for (std::uint32_t r = 0; r < record_count; ++r) {
            const auto ka = key_of(keys[a], table.fields[a].values[r]);
            const auto kb = key_of(keys[b], table.fields[b].values[r]);
            if (ka != no_key && kb != no_key)
                records_of_pair[{ ka, kb }].insert(r);
        }
        std::vector<std::vector<std::uint32_t>> pairs;
        for (const auto& entry : records_of_pair)
            pairs.push_back(entry.first);
        const Sparse_trie trie = build_sparse_trie(pairs, 2, static_cast<std::uint32_t>(keys[a].size()));
        const std::string stem = "l2_" + std::to_string(a) + "_" + std::to_string(b);
        writer.add_stream(stem + ".L2D", write_level2_part(0, { a, b }, trie.cells, options.storage_block));
        // The records of each combination, by the combination's row.
        std::vector<std::set<std::uint32_t>> records(pairs.size());
        // The trie decides the row of each pair, which need not be its place in `pairs`, so the
        // record sets are put in row order to match the dictionary.
        for (const auto& [pair, row] : trie.value_of)
            records[row] = records_of_pair[pair];
        writer.add_stream(stem + ".REL", relationship_of({ a, b }, records, options.storage_block));
    }
    // Without records there are no points to take extremes from, so the part is left out. The z
    // and m bounds are written as zeros.
    if (record_count > 0)
        writer.add_stream("data.BOUNDS",
            write_bounds({ bound(table.shapes, false, false, shapes), bound(table.shapes, false, true, shapes),
                bound(table.shapes, true, false, shapes), bound(table.shapes, true, true, shapes), 0, 0, 0, 0 }));
    return writer.container();
}

std::unordered_map<std::string, std::int32_t> reference_field_indices(const Reference_table& table)
{
    std::unordered_map<std::string, std::int32_t> indices;
    for (std::size_t position = 0; position < table.fields.size(); ++position) {
        // Each UTF-16 unit is narrowed to one char, which suits plain ASCII names. If two fields
        // share a name, the later position wins.
        const auto& name = table.fields[position].name;
        indices[std::string(name.begin(), name.end())] = static_cast<std::int32_t>(position);
    }
    indices["Shape_id"] = static_cast<std::int32_t>(table.fields.size());
    return indices;
}
