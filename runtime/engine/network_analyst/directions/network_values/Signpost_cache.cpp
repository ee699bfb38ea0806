/*
 * Finds the signposts that apply along a route and keeps their ids and texts. open looks up the
 * two tables, set_traversal drops what was kept for the former route, and the street rows and
 * texts are loaded when first asked for. An id is worked out once per element, by comparing a
 * signpost's numbered streets with the route from the element before it. Call open first, then
 * set_traversal, then read; the traversal is held by pointer and has to stay alive meanwhile.
 */
#include "network_analyst/directions/network_values/Signpost_cache.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/sqlite/Database_command.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/tables/Row_cursor.h"
#include "geodatabase/tables/Table.h"
#include "geodatabase/tables/table_lookup.h"
#include "geodatabase/values/Row_value.h"
#include "network_analyst/network/Transportation_network.h"
#include "network_analyst/traversal/Traversal_result.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

namespace Vexa_runtimecore::Network_analyst {

namespace Gdb = Geodatabase;

namespace {

// Edge positions closer than this count as the same point.
constexpr double tolerance = 1e-6;

// Only names that pass go unquoted into the SQL: ASCII letters, digits and underscores, not
// starting with a digit. An empty name or one like a.b is quoted.
bool is_plain_name(const std::string& name)
{
    if (name.empty() || (name[0] >= '0' && name[0] <= '9'))
        return false;
    return std::all_of(name.begin(), name.end(),
        [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

// Builds the inside of an IN list: ids 4, 7, 9 with first 1 and last 3 give "7,9".
std::string joined(const std::vector<std::int64_t>& ids, std::size_t first, std::size_t last)
{
    std::string text;
    for (std::size_t k = first; k < last; ++k) {
        if (k > first)
            text += ',';
        text += std::to_string(ids[k]);
    }
    return text;
}

// The chunks of at most Signpost_cache::ids_per_query ids: [first, last).
std::vector<std::pair<std::size_t, std::size_t>> chunks(std::size_t count)
{
    std::vector<std::pair<std::size_t, std::size_t>> out;
    for (std::size_t first = 0; first < count; first += Signpost_cache::ids_per_query)
        out.emplace_back(first, std::min(count, first + Signpost_cache::ids_per_query));
    return out;
}

// A whole number of the row, or nothing for a null, a text or a fraction.
std::optional<std::int64_t> whole_number(const Gdb::Row_value& value)
{
    if (value.is_null())
        return std::nullopt;
    switch (value.type()) {
    case Gdb::Value_type::int16:
        return value.get_int16();
    case Gdb::Value_type::int32:
        return value.get_int32();
    case Gdb::Value_type::int64:
    case Gdb::Value_type::object_id:
        return value.get_int64();
    case Gdb::Value_type::float64: {
        const double d = value.get_double();
        // A NaN differs from itself and fails the first test. The second turns away infinity and
        // stays below 2^53, about 9.007e15, up to which a double holds every integer exactly.
        if (std::trunc(d) != d || std::fabs(d) > 9e15)
            return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> real_number(const Gdb::Row_value& value)
{
    if (value.is_null())
        return std::nullopt;
    if (value.type() == Gdb::Value_type::float64)
        return value.get_double();
    if (value.type() == Gdb::Value_type::float32)
        return static_cast<double>(value.get_float());
    if (const auto whole = whole_number(value))
        return static_cast<double>(*whole);
    return std::nullopt;
}

std::string text_of(const Gdb::Row_value& value)
{
    return !value.is_null() && value.type() == Gdb::Value_type::string ? value.get_string() : std::string();
}

std::string object_id_field(const Gdb::Table_definition& definition)
{
    for (const auto& field : definition.fields())
        if (field.type() == Gdb::Value_type::object_id)
            return field.name();
    return "OBJECTID";
}

int sign(double value)
{
    return (value > 0) - (value < 0);
}

// Every row of the where clause, each field read into a value.
template <class Row>
void for_each_row(Gdb::Table& table, const std::string& where, const std::vector<std::string>& fields, Row row)
{
    Gdb::Query_filter filter("*", where, "");
    Gdb::Row_cursor cursor = table.search(filter);
    // One buffer serves all rows, so the callback has to copy what it keeps.
    std::vector<Gdb::Row_value> values(fields.size());
    while (cursor->next_row()) {
        for (std::size_t f = 0; f < fields.size(); ++f)
            values[f] = Gdb::Row_value(cursor->bound_value(fields[f]));
        row(values);
    }
}

} // namespace

// Gives two rows, which open takes as the smallest and then the largest sequence. UNION ALL keeps
// both when they are equal; a plain UNION would merge them into one.
std::string sequence_statistics_sql(const std::string& streets_table)
{
    const std::string t = is_plain_name(streets_table) ? streets_table : Gdb::quote_identifier(streets_table);
    return "SELECT MIN(Sequence) AS New_sequence FROM " + t + " UNION ALL SELECT MAX(Sequence) AS New_sequence FROM "
        + t;
}

bool Signpost_cache::open(const std::shared_ptr<Gdb::Transportation_network>& network)
{
    // Starting from a fresh object leaves no rows or maximum of the former network behind. It
    // forgets the traversal too, so set_traversal is needed again afterwards.
    if (available_)
        *this = Signpost_cache();
    const auto& directions = network->definition().directions;
    if (directions.signpost_feature_class_name.empty() || directions.signpost_streets_table_name.empty())
        return false;
    Gdb::Database& database = *network->database();
    signposts_ = Gdb::open_table_by_name(database, directions.signpost_feature_class_name);
    streets_ = Gdb::open_table_by_name(database, directions.signpost_streets_table_name);
    auto statistics = database.prepare_sql(sequence_statistics_sql(directions.signpost_streets_table_name));
    // A statistic that is no whole number in the int32 range (a sequence
    // column holding text) leaves the maximum 0.
    const auto statistic = [&]() -> std::optional<std::int64_t> {
        if (!statistics->next_row())
            return std::nullopt;
        Gdb::Row_value value;
        statistics->read_value(0, value);
        const auto number = whole_number(value);
        if (!number || *number < std::numeric_limits<std::int32_t>::min()
            || *number > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return number;
    };
    // The first call reads the minimum; the second, made only when that is a nonzero number, reads
    // the maximum. Sequences 1 to 4 store 4, while 0 to 4 store nothing. passes chooses its way of
    // matching by whether the stored maximum is above 0.
    const auto smallest = statistic();
    if (smallest && *smallest != 0)
        maximum_sequence_ = static_cast<std::int32_t>(statistic().value_or(0));
    network_ = network;
    // Set last, so an exception on the way does not mark the cache as available.
    available_ = true;
    return true;
}

void Signpost_cache::set_traversal(Traversal_result& traversal)
{
    traversal_ = &traversal;
    // An empty slot means not yet computed. A computed -1, for no signpost, is kept like any other
    // answer and not worked out again.
    ids_.assign(traversal.elements.size(), std::nullopt);
    street_map_.clear();
    edge_index_.clear();
    texts_.clear();
    streets_loaded_ = false;
    texts_loaded_ = false;
}

std::int64_t Signpost_cache::signpost_id(std::int32_t i)
{
    if (!traversal_)
        throw std::runtime_error("Route must be set before accessing signpost data.");
    // Element 0 has no element before it to start from. An index past the end also gives -1 rather
    // than an error.
    if (i <= 0 || !available_ || static_cast<std::size_t>(i) >= ids_.size())
        return -1;
    if (!streets_loaded_)
        load_streets();
    std::optional<std::int64_t>& id = ids_[static_cast<std::size_t>(i)];
    if (!id)
        id = compute(i);
    return *id;
}

const Signpost_cache::Texts* Signpost_cache::signpost_texts(std::int32_t i)
{
    if (!available_)
        return nullptr;
    if (!texts_loaded_)
        load_texts();
    // An id without a loaded row, such as -1, gives null. The pointer leads into texts_ and is
    // good until set_traversal or open clears the map.
    const auto found = texts_.find(signpost_id(i));
    return found == texts_.end() ? nullptr : &found->second;
}

// Works in two passes. The first finds the signposts that have a street on one of the route's
// edges; the second reads all street rows of those signposts, since passes needs their complete
// sequences, including streets the route does not use.
void Signpost_cache::load_streets()
{
    streets_loaded_ = true;
    const std::vector<Traversal_element>& elements = traversal_->elements;
    // Elements on no source feature are skipped: they name no street.
    std::vector<std::int64_t> object_ids;
    std::vector<std::int64_t> class_ids;
    for (const Traversal_element& element : elements) {
        if (element.edge_source.source_index < 0)
            continue;
        object_ids.push_back(element.edge_source.object_id);
        class_ids.push_back(network_->get_table_id_for_source(element.edge_source.source_index));
    }
    if (object_ids.empty())
        return;
    // Above one statement the feature class ids go whole into each, so the
    // rows are those of one statement.
    const std::set<std::int64_t> distinct_classes(class_ids.begin(), class_ids.end());
    const std::vector<std::int64_t> all_classes(distinct_classes.begin(), distinct_classes.end());
    const bool one_statement = object_ids.size() <= ids_per_query;
    std::vector<std::int64_t> signpost_ids;
    for (const auto& [first, last] : chunks(object_ids.size())) {
        // The unary plus keeps SQLite from using an index on EdgeFCID, so the search can go by
        // EdgeFID. The two lists are tested apart, so a row may pair one element's object id with
        // another's class; matches later compares both on the same element.
        const std::string where = "EdgeFID IN (" + joined(object_ids, first, last) + ") AND +EdgeFCID IN ("
            + (one_statement ? joined(class_ids, 0, class_ids.size()) : joined(all_classes, 0, all_classes.size()))
            + ")";
        for_each_row(*streets_, where, { "SignpostID" }, [&](const std::vector<Gdb::Row_value>& row) {
            const auto id = whole_number(row[0]);
            // emplace succeeds only for the first row of a signpost, so each id is listed once.
            if (id && street_map_.emplace(*id, Record {}).second)
                signpost_ids.push_back(*id);
        });
    }
    // Sequences past the leg's length can never match: they count, but are
    // not kept, so a huge sequence number allocates nothing.
    const auto reachable = static_cast<std::int64_t>(elements.size()) + 1;
    struct Street_row
    {
        std::int64_t object_id;
        std::int64_t signpost;
        std::int64_t sequence;
        Street_entry entry;
    };
    std::vector<Street_row> rows;
    for (const auto& [first, last] : chunks(signpost_ids.size())) {
        const std::string where = "SignpostID IN (" + joined(signpost_ids, first, last) + ")";
        for_each_row(*streets_, where,
            { object_id_field(streets_->definition()), "SignpostID", "Sequence", "EdgeFID", "EdgeFCID", "EdgeFrmPos",
                "EdgeToPos" },
            [&](const std::vector<Gdb::Row_value>& row) {
                const auto object_id = whole_number(row[0]);
                const auto signpost = whole_number(row[1]);
                const auto sequence = whole_number(row[2]);
                const auto edge = whole_number(row[3]);
                const auto table_id = whole_number(row[4]);
                const auto from = real_number(row[5]);
                const auto to = real_number(row[6]);
                // A row lacking one of these values, or with a negative sequence, is dropped whole
                // and does not raise slot_count either.
                if (!object_id || !signpost || !sequence || *sequence < 0 || !edge || !table_id || !from || !to)
                    return;
                const std::int64_t source = network_->get_source_for_table_id(*table_id);
                rows.push_back({ *object_id, *signpost, *sequence, { source, *edge, *from, *to } });
            });
    }
    // Several statements return their rows chunk by chunk; sorting by object id makes the order
    // independent of the chunks. Order matters because matches goes by the first entry of a source
    // within a sequence.
    if (signpost_ids.size() > ids_per_query)
        std::stable_sort(rows.begin(), rows.end(),
            [](const Street_row& a, const Street_row& b) { return a.object_id < b.object_id; });
    for (const Street_row& row : rows) {
        Record& record = street_map_[row.signpost];
        // The highest sequence plus one: sequences 1, 2 and 3 give 4, with slot 0 left empty.
        record.slot_count = std::max(record.slot_count, row.sequence + 1);
        if (row.sequence <= reachable) {
            if (record.sequences.size() <= static_cast<std::size_t>(row.sequence))
                record.sequences.resize(static_cast<std::size_t>(row.sequence) + 1);
            record.sequences[static_cast<std::size_t>(row.sequence)].push_back(row.entry);
        }
        // Keyed by object id alone, so features of different sources can share a key; matches
        // tells them apart.
        edge_index_.emplace(row.entry.edge_object_id, row.signpost);
    }
}

std::int64_t Signpost_cache::compute(std::int32_t i)
{
    // The search begins on the element leading into i: for i = 5 it takes the signposts with a
    // street on element 4's edge and returns one whose sequence passes from there.
    const std::int32_t p = i - 1;
    const Gdb::Source_object_range& x = traversal_->elements[static_cast<std::size_t>(p)].edge_source;
    if (x.source_index < 0)
        return -1;
    const auto [first, last] = edge_index_.equal_range(x.object_id);
    for (auto it = first; it != last; ++it) {
        const auto record = street_map_.find(it->second);
        if (record != street_map_.end() && passes(record->second, p))
            return it->second;
    }
    return -1;
}

// Slot 1 has to fit element p itself. With a maximum above 0, slots 2 and up must then fit the
// following elements one by one; otherwise slot 0 has to fit one of the next ten elements, and the
// streets between are not compared.
bool Signpost_cache::passes(const Record& record, std::int32_t p) const
{
    const auto sequence = [&](std::int64_t s) -> const std::vector<Street_entry>& {
        static const std::vector<Street_entry> none;
        // A sequence that was not kept reads as an empty list, which matches nothing.
        return static_cast<std::size_t>(s) < record.sequences.size() ? record.sequences[static_cast<std::size_t>(s)]
                                                                     : none;
    };
    if (record.slot_count < 2 || !matches(p, sequence(1)))
        return false;
    const auto n = static_cast<std::int64_t>(traversal_->elements.size());
    if (maximum_sequence_ > 0) {
        // Slots 1 to slot_count - 1 need elements p to p + slot_count - 2. With n = 10 and
        // slot_count = 4, p = 7 fits (7, 8, 9) while p = 8 is refused, as 10 < 11.
        if (record.slot_count < 3 || n < record.slot_count + p - 1)
            return false;
        // With p = 7, slot 2 is tested on element 8 and slot 3 on element 9. A gap in the
        // numbering is an empty slot and fails.
        for (std::int64_t q = 2; q < record.slot_count; ++q)
            if (!matches(static_cast<std::int32_t>(p + q - 1), sequence(q)))
                return false;
        return true;
    }
    if (sequence(0).empty())
        return false;
    // With p = 3 and n = 8 this tries elements 4 to 7.
    for (std::int64_t e = p + 1; e <= std::min<std::int64_t>(p + 10, n - 1); ++e)
        if (matches(static_cast<std::int32_t>(e), sequence(0)))
            return true;
    return false;
}

// True when the element lies on the entry's edge, shares an end with it and runs from that end
// along the entry, in either direction of travel.
bool Signpost_cache::matches(std::int32_t element, const std::vector<Street_entry>& sequence) const
{
    if (element < 0 || static_cast<std::size_t>(element) >= traversal_->elements.size())
        return false;
    const Gdb::Source_object_range& y = traversal_->elements[static_cast<std::size_t>(element)].edge_source;
    const auto entry = std::find_if(
        sequence.begin(), sequence.end(), [&](const Street_entry& e) { return e.source_index == y.source_index; });
    if (entry == sequence.end() || entry->edge_object_id != y.object_id)
        return false;
    const double fp = y.from_position;
    const double tp = y.to_position;
    const double ef = entry->from_position;
    const double et = entry->to_position;
    int d = 0;
    // d is the direction the element must have, given the shared end. For an entry 0 to 1, an
    // element 1 to 0 has tp = ef, so d = -1, and it matches; 0.4 to 1 has tp = et, so d = 1, and
    // matches too. An element 0.5 to 1 that only touches an entry 0 to 0.5 has fp = et, so d = -1
    // against a sign of 1, and fails. An element 0.2 to 0.8 inside an entry 0 to 1 shares no end
    // and fails as well.
    if (std::fabs(tp - ef) < tolerance || std::fabs(fp - et) < tolerance)
        d = sign(ef - et);
    else if (std::fabs(tp - et) < tolerance || std::fabs(fp - ef) < tolerance)
        d = sign(et - ef);
    else
        return false;
    return sign(tp - fp) == d;
}

void Signpost_cache::load_texts()
{
    texts_loaded_ = true;
    std::vector<std::int64_t> ids;
    // Asking for every element's id here fills ids_ for the whole route, so the texts are read
    // together rather than per element.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(ids_.size()); ++i) {
        const std::int64_t id = signpost_id(i);
        if (id > 0)
            ids.push_back(id);
    }
    std::set<std::string> fields;
    for (const auto& field : signposts_->definition().fields())
        fields.insert(field.name());
    const bool exit_name_field = fields.count("ExitName") != 0;
    // Without an exit name field the object id stands in its column.
    std::vector<std::string> columns { "OBJECTID", exit_name_field ? "ExitName" : "OBJECTID" };
    std::size_t branches = 0;
    // Numbering starts at 0 and stops at the first gap: Branch0, Branch0Dir and Branch1 without
    // Branch1Dir make one branch.
    while (fields.count("Branch" + std::to_string(branches))
        && fields.count("Branch" + std::to_string(branches) + "Dir")) {
        columns.push_back("Branch" + std::to_string(branches));
        columns.push_back("Branch" + std::to_string(branches) + "Dir");
        ++branches;
    }
    std::size_t destinations = 0;
    while (fields.count("Toward" + std::to_string(destinations)))
        columns.push_back("Toward" + std::to_string(destinations++));
    // Several statements take each id once; one takes the list as it is.
    std::vector<std::int64_t> listed = ids;
    if (ids.size() > ids_per_query) {
        const std::set<std::int64_t> distinct(ids.begin(), ids.end());
        listed.assign(distinct.begin(), distinct.end());
    }
    const auto read = [&](const std::string& where) {
        for_each_row(*signposts_, where, columns, [&](const std::vector<Gdb::Row_value>& row) {
            const auto id = whole_number(row[0]);
            if (!id)
                return;
            Texts texts;
            texts.exit_name = exit_name_field ? text_of(row[1]) : std::string();
            // With 2 branches and 1 destination the row holds id, exit name, Branch0, Branch0Dir,
            // Branch1, Branch1Dir, Toward0: b = 1 reads columns 4 and 5, t = 0 reads column 6.
            for (std::size_t b = 0; b < branches; ++b) {
                std::string branch = text_of(row[2 + 2 * b]);
                const std::string direction = text_of(row[3 + 2 * b]);
                // A direction without a branch name is dropped. The empty text is still added, so
                // positions in the list keep the column numbers.
                if (!branch.empty() && !direction.empty())
                    branch += " " + direction;
                texts.branches.push_back(std::move(branch));
            }
            for (std::size_t t = 0; t < destinations; ++t)
                texts.destinations.push_back(text_of(row[2 + 2 * branches + t]));
            texts_[*id] = std::move(texts);
        });
    };
    // SQLite accepts an empty IN list and matches no row; chunks would yield no statement at all
    // here.
    if (listed.empty()) {
        read("OBJECTID IN ()");
        return;
    }
    for (const auto& [first, last] : chunks(listed.size()))
        read("OBJECTID IN (" + joined(listed, first, last) + ")");
}

} // namespace Vexa_runtimecore::Network_analyst
