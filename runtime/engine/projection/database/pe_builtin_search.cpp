/*
 * Finds rows in the constant tables by code, by name, by position or by textual code name, and
 * copies them into the caller's pe_factory_record. Tables sorted on the wanted key are searched by
 * halving, the others by a scan in which the first match wins. Lookups by object name use an index
 * of row numbers, built once and then only read. Where several tables are presented as one list,
 * the count and the read by index must walk them in the same order, since an index is reduced
 * table by table.
 */
#include "projection/database/pe_builtin_search.h"

#include "projection/core/pe_synonyms.h"
#include "projection/core/pe_text_compare.h"
#include "projection/core/pe_text_copy.h"
#include "projection/lists/pe_lists.h"
#include "projection/math/pe_closeness.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <vector>

namespace {

// Given to areas looked up by their own code, because an accuracy is stored only in the rows that
// tie an object to an area.
constexpr double accuracy_unknown = 999.0;
// Area codes from 1 to this limit are credited to EPSG, larger ones to VEXA.
constexpr int last_epsg_area = 99999;

// The order function compares the key with the row, in that sense: negative means the key lies
// before the row. Rows must ascend under the same comparison or existing ones are missed. Among
// equal rows the one met first is returned, not necessarily the first in the table. A count of 0
// returns null without touching rows.
template <class Row, class Order>
const Row* binary_search(const Row* rows, int count, Order order)
{
    int low = 0;
    int high = count - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const int result = order(rows[middle]);
        if (result == 0)
            return &rows[middle];
        if (result < 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return nullptr;
}

// Compared rather than subtracted, since a difference of two ints can overflow and turn its sign.
int compare_int(int a, int b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

// The rows of one object table by name under the loose comparison, equal
// names in table order: the first row a binary search meets among equal
// names is the one a scan from the first row finds.
struct Name_order
{
    // Serves as the identity of the index: name_order_of compares this address, not the contents.
    const pe_builtin_object_table* table;
    std::vector<int> rows;
};

const Name_order* name_order_of(const pe_builtin_object_table* table)
{
    // Made at the first search by name; worker threads may search while the
    // process exits, so it is never destroyed.
    static const std::vector<Name_order>& orders = *[] {
        // The static's initialiser runs once even when several threads arrive together; afterwards
        // the indexes are only read and need no lock.
        auto* made = new std::vector<Name_order>;
        const int kinds[] = { PE_TYPE_GEOGCS, PE_TYPE_PROJCS, PE_TYPE_VERTCS, PE_TYPE_HVCOORDSYS, PE_TYPE_DATUM,
            PE_TYPE_VDATUM, PE_TYPE_GEOGTRAN, PE_TYPE_VERTTRAN, PE_TYPE_LINUNIT, PE_TYPE_ANGUNIT, PE_TYPE_AREAUNIT,
            PE_TYPE_PRIMEM, PE_TYPE_SPHEROID };
        for (int kind : kinds) {
            const pe_builtin_object_table* of_kind = pe_builtin_object_table_of(kind);
            // A kind without a table gets no index.
            if (of_kind == nullptr)
                continue;
            Name_order order { of_kind, std::vector<int>(static_cast<std::size_t>(of_kind->count)) };
            std::iota(order.rows.begin(), order.rows.end(), 0);
            // Must be stable: the row numbers start in ascending order, so rows with equal names
            // keep that order and the lowest stays in front.
            std::stable_sort(order.rows.begin(), order.rows.end(), [of_kind](int a, int b) {
                return pe_name_compare_loose(of_kind->name_at(a), of_kind->name_at(b), -1) < 0;
            });
            made->push_back(std::move(order));
        }
        return made;
    }();
    for (const Name_order& order : orders)
        if (order.table == table)
            return &order;
    return nullptr;
}

// The first row whose name equals the key loosely, or -1.
int row_by_name(const pe_builtin_object_table* table, const char* name)
{
    const Name_order* order = name_order_of(table);
    // A table without an index is scanned from its first row, which gives the same answer as the
    // index would: the lowest row among equal names.
    if (order == nullptr) {
        for (int i = 0; i < table->count; ++i)
            if (pe_name_compare_loose(name, table->name_at(i), -1) == 0)
                return i;
        return -1;
    }
    // If rows 4 and 9 have equal names, the index holds 4 before 9, and the lower bound lands on
    // 4.
    const auto found = std::lower_bound(order->rows.begin(), order->rows.end(), name,
        [table](int row, const char* key) { return pe_name_compare_loose(table->name_at(row), key, -1) < 0; });
    // The lower bound of a missing name is the next greater one or the end, so equality has to be
    // tested separately.
    if (found == order->rows.end() || pe_name_compare_loose(table->name_at(*found), name, -1) != 0)
        return -1;
    return *found;
}

void set_area_authority(pe_factory_record* record, int area)
{
    // Without a positive area code the authority fields keep what they held.
    if (area <= 0)
        return;
    const bool epsg = area <= last_epsg_area;
    pe_str_copy_n(record->authority_name, epsg ? "EPSG" : "VEXA", sizeof record->authority_name);
    pe_str_copy_n(record->authority_version, epsg ? "8.2.6" : "10.2.1", sizeof record->authority_version);
}

// The code stored is the object's, while the authority follows the area's own code. So the same
// object code can carry a different authority depending on the area it refers to.
void fill_area(pe_factory_record* record, const pe_builtin_area_row& area, int kind, int code, double accuracy)
{
    pe_str_copy_n(record->name, pe_builtin_string(area.name), sizeof record->name);
    record->code = code;
    record->body.object_kind = kind;
    record->body.area_code = area.code;
    // The row holds south, north, west, east; the record wants west, south, east, north, followed
    // by two fixed values. The copy needs room for six doubles in body.extent.
    const double extent[6] = { area.west, area.south, area.east, area.north, 0.0, PE_DEGREE };
    std::memcpy(record->body.extent, extent, sizeof extent);
    record->body.accuracy = accuracy;
    set_area_authority(record, area.code);
    record->status = PE_STATUS_CODE;
}

const pe_builtin_area_row* area_of_code(int area)
{
    const pe_builtin_span<pe_builtin_area_row> areas = pe_builtin_areas();
    return binary_search(
        areas.rows, areas.count, [area](const pe_builtin_area_row& row) { return compare_int(area, row.code); });
}

int fill_from_index(pe_factory_record* record, int kind, const pe_builtin_area_index_row& entry)
{
    // The area is resolved before anything is written, so an entry pointing to an unknown area
    // leaves the record untouched.
    const pe_builtin_area_row* area = area_of_code(entry.area);
    if (area == nullptr)
        return -1;
    fill_area(record, *area, kind, entry.code, entry.accuracy);
    return 0;
}

// The list kinds' code names come from the lists themselves.
struct List_kind
{
    int kind;
    const char* prefix;
};

// Prefixes must be written in upper case with "_", because after_prefix converts only the text it
// tests and not the prefix.
constexpr List_kind list_kinds[] = { { PE_TYPE_METHOD, "PE_MTH_" }, { PE_TYPE_HTMETHOD, "PE_HTMTH_" },
    { PE_TYPE_VTMETHOD, "PE_VTMTH_" }, { PE_TYPE_PROJECTION, "PE_PRJ_" }, { PE_TYPE_PARAMETER, "PE_PAR_" } };

// An unlisted kind counts 0, which keeps the loops over list_entry from running.
int list_count(int kind)
{
    switch (kind) {
    case PE_TYPE_METHOD:
        return pe_methlist_count();
    case PE_TYPE_HTMETHOD:
        return pe_htmethlist_count();
    case PE_TYPE_VTMETHOD:
        return pe_vtmethlist_count();
    case PE_TYPE_PROJECTION:
        return pe_projlist_count();
    case PE_TYPE_PARAMETER:
        return pe_parmlist_count();
    default:
        return 0;
    }
}

// Code and name of entry index of a list.
int list_entry(int kind, int index, const char** name)
{
    // The index is not checked here; callers keep it from 0 to below list_count of the same kind.
    switch (kind) {
    case PE_TYPE_METHOD:
        *name = pe_methlist[index]->name;
        return pe_methlist[index]->code;
    case PE_TYPE_HTMETHOD:
        *name = pe_htmethlist[index]->name;
        return pe_htmethlist[index]->code;
    case PE_TYPE_VTMETHOD:
        *name = pe_vtmethlist[index]->name;
        return pe_vtmethlist[index]->code;
    case PE_TYPE_PROJECTION:
        *name = pe_projlist[index]->name;
        return pe_projlist[index]->code;
    case PE_TYPE_PARAMETER:
        *name = pe_parmlist[index].name;
        return pe_parmlist[index].code;
    default:
        *name = "";
        return 0;
    }
}

// Prefix and upper-cased name into buffer (80 bytes).
const char* compose_name(char* buffer, const char* prefix, const char* name)
{
    char upper[PE_NAME_LEN];
    pe_upper_copy(upper, name, sizeof upper);
    // The limit is PE_NAME_LEN whatever the caller's buffer holds, so the buffer must have at
    // least that size. A prefix and name that together do not fit are cut, and the result is still
    // terminated.
    std::snprintf(buffer, PE_NAME_LEN, "%s%s", prefix, upper);
    return buffer;
}

// The text after the prefix when the text starts with it ("-" equal to "_",
// any case), else null.
const char* after_prefix(const char* text, const char* prefix)
{
    const std::size_t length = std::strlen(prefix);
    for (std::size_t i = 0; i < length; ++i) {
        // A text shorter than the prefix stops at its terminator, which matches no prefix
        // character, so nothing behind it is read. "pe-prj_x" matches "PE_PRJ_" and leaves "x".
        // The cast keeps toupper defined for bytes above 127.
        const char c = text[i] == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
        if (c != prefix[i])
            return nullptr;
    }
    return text + length;
}

int code_in(pe_builtin_span<pe_builtin_defstring_row> main, pe_builtin_span<pe_builtin_defstring_row> alternatives,
    const char* name)
{
    // The main rows must be sorted by name under pe_name_compare, the comparison used here. The
    // alternatives may be in any order, as they are scanned.
    const pe_builtin_defstring_row* row = binary_search(main.rows, main.count,
        [name](const pe_builtin_defstring_row& r) { return pe_name_compare(name, pe_builtin_string(r.name)); });
    // A row whose code is not positive does not count as found, and the alternatives get their
    // turn.
    if (row != nullptr && row->code > 0)
        return row->code;
    for (int i = 0; i < alternatives.count; ++i)
        if (pe_name_compare(name, pe_builtin_string(alternatives.rows[i].name)) == 0 && alternatives.rows[i].code > 0)
            return alternatives.rows[i].code;
    return 0;
}

const char* row_dialect(const pe_builtin_synonym_row& row)
{
    return pe_builtin_string(row.dialect);
}

bool dialect_matches(const char* key, const pe_builtin_synonym_row& row)
{
    // strcmp cannot take null, so a missing dialect is replaced first. "*" then accepts any row,
    // "!" only a row without a dialect, and other text must equal the row's dialect loosely.
    const char* wanted = key != nullptr ? key : "";
    if (std::strcmp(wanted, "*") == 0)
        return true;
    if (std::strcmp(wanted, "!") == 0)
        return *row_dialect(row) == '\0';
    return pe_name_compare_loose(wanted, row_dialect(row), -1) == 0;
}

// The canonical name is stored twice, in the body and as the record's own name, so code that reads
// only the name gets the canonical one.
void fill_synonym(pe_factory_record* record, const char* alias, const char* canonical, const char* dialect, int flag)
{
    pe_str_copy_n(record->body.alias, alias, sizeof record->body.alias);
    pe_str_copy_n(record->body.canonical, canonical, sizeof record->body.canonical);
    pe_str_copy_n(record->body.dialect, dialect != nullptr ? dialect : "", sizeof record->body.dialect);
    pe_str_copy_n(record->name, canonical, sizeof record->name);
    record->body.flag = flag;
    record->status = PE_STATUS_CODE;
}

pe_builtin_span<pe_builtin_synonym_row> generated_synonyms(int kind)
{
    const pe_builtin_name_tables* names = pe_builtin_names_of(kind);
    return names != nullptr ? names->synonyms : pe_builtin_span<pe_builtin_synonym_row> { nullptr, 0 };
}

} // namespace

int pe_builtin_object_search(
    const pe_builtin_object_table* table, int, const void* key, int key_form, pe_factory_record* record)
{
    if (table == nullptr || table->count == 0 || key == nullptr || record == nullptr)
        return -1;
    if (key_form == PE_KEY_CODE) {
        const int code = *static_cast<const int*>(key);
        // A search of its own instead of binary_search, since the rows are reached only through
        // the table's functions by position. The codes from code_at must ascend.
        int low = 0;
        int high = table->count - 1;
        while (low <= high) {
            const int middle = low + (high - low) / 2;
            const int order = compare_int(code, table->code_at(middle));
            if (order == 0) {
                table->fill(middle, record);
                return 0;
            }
            if (order < 0)
                high = middle - 1;
            else
                low = middle + 1;
        }
        return -1;
    }
    if (key_form == PE_KEY_NAME) {
        const int row = row_by_name(table, static_cast<const char*>(key));
        if (row < 0)
            return -1;
        table->fill(row, record);
        return 0;
    }
    // Key forms other than code and name are not answered for objects.
    return -1;
}

int pe_builtin_area_record(pe_factory_record* record, int kind, int value)
{
    if (record == nullptr)
        return -1;
    // For this kind the value is an area's own code. No object is involved, so the record's code
    // is 0 and the accuracy unknown.
    if (kind == PE_TYPE_METADATA) {
        const pe_builtin_area_row* area = area_of_code(value);
        if (area == nullptr)
            return -1;
        fill_area(record, *area, PE_TYPE_METADATA, 0, accuracy_unknown);
        return 0;
    }
    // For other kinds the value is an object's code: the kind's index gives the area and accuracy,
    // and the area row then gives the extent.
    const pe_builtin_span<pe_builtin_area_index_row> index = pe_builtin_area_index(kind);
    const pe_builtin_area_index_row* entry = binary_search(index.rows, index.count,
        [value](const pe_builtin_area_index_row& row) { return compare_int(value, row.code); });
    return entry != nullptr ? fill_from_index(record, kind, *entry) : -1;
}

// This total is the limit for the index of pe_builtin_area_record_at, which walks the same kinds
// in the same order.
int pe_builtin_area_count()
{
    int total = 0;
    for (int kind : pe_builtin_area_index_kinds)
        total += pe_builtin_area_index(kind).count;
    return total;
}

int pe_builtin_area_record_at(pe_factory_record* record, int index)
{
    if (record == nullptr || index < 0)
        return -1;
    for (int kind : pe_builtin_area_index_kinds) {
        const pe_builtin_span<pe_builtin_area_index_row> rows = pe_builtin_area_index(kind);
        if (index < rows.count)
            return fill_from_index(record, kind, rows.rows[index]);
        // With 3 rows in the first kind and 5 in the second, index 4 becomes 1 and reads the
        // second row of the second kind.
        index -= rows.count;
    }
    return -1;
}

int pe_builtin_description(int kind, int code, pe_factory_record* record)
{
    const pe_builtin_span<pe_builtin_description_row> rows = pe_builtin_descriptions();
    const pe_builtin_description_row* row
        = binary_search(rows.rows, rows.count, [kind, code](const pe_builtin_description_row& r) {
              // Rows must be sorted by kind and within a kind by code; the code decides only
              // between equal kinds.
              const int by_kind = compare_int(kind, r.kind);
              return by_kind != 0 ? by_kind : compare_int(code, r.code);
          });
    if (row == nullptr || record == nullptr)
        return -1;
    record->status = PE_STATUS_CODE;
    record->code = row->code;
    record->body.object_kind = row->kind;
    pe_utf8_to_utf16(record->body.description, pe_builtin_string(row->text), 256);
    return 0;
}

// Relies on the rows being sorted by their first number.
const pe_builtin_pair_row* pe_builtin_pair_by_first(pe_builtin_span<pe_builtin_pair_row> table, int code)
{
    if (table.rows == nullptr)
        return nullptr;
    return binary_search(
        table.rows, table.count, [code](const pe_builtin_pair_row& row) { return compare_int(code, row.first); });
}

const pe_builtin_pair_row* pe_builtin_pair_by_second(pe_builtin_span<pe_builtin_pair_row> table, int code)
{
    // The second numbers are in no order to rely on, so this scans, and the lowest row wins when
    // several share the number.
    for (int i = 0; table.rows != nullptr && i < table.count; ++i)
        if (table.rows[i].second == code)
            return &table.rows[i];
    return nullptr;
}

int pe_builtin_defstring_code(const char* text, int* kind)
{
    if (kind != nullptr)
        *kind = 0;
    if (text == nullptr)
        return 0;
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    if (*text == '\0')
        return 0;
    // A text that begins with a digit is taken as the code itself and what follows the digits is
    // ignored, so "4326abc" gives 4326. The kind stays 0, since a bare number does not tell it.
    if (std::isdigit(static_cast<unsigned char>(*text)))
        return static_cast<int>(std::strtol(text, nullptr, 10));
    // The array of name tables ends at the entry with kind 0. When a prefix matches but the name
    // behind it is unknown, the search goes on with the remaining tables and then the lists.
    for (const pe_builtin_name_tables* names = pe_builtin_names(); names->kind != 0; ++names) {
        const char* rest = after_prefix(text, names->prefix);
        if (rest == nullptr)
            continue;
        const int code = code_in(names->defstrings, names->alternatives, rest);
        if (code > 0) {
            if (kind != nullptr)
                *kind = names->kind;
            return code;
        }
    }
    for (const List_kind& list : list_kinds) {
        const char* rest = after_prefix(text, list.prefix);
        // A null rest, from a prefix that does not match, skips the list altogether.
        for (int i = 0; rest != nullptr && i < list_count(list.kind); ++i) {
            const char* name = nullptr;
            const int code = list_entry(list.kind, i, &name);
            if (pe_name_compare(rest, name) == 0) {
                if (kind != nullptr)
                    *kind = list.kind;
                return code;
            }
        }
    }
    return 0;
}

const char* pe_builtin_defstring_name(int kind, int code, char* buffer)
{
    if (buffer == nullptr)
        return nullptr;
    // A combined kind is split: its first member is tried, then the bits that remain. For
    // PE_TYPE_COORDSYS a code present in both is therefore named as a geographic system before any
    // other.
    if (kind == PE_TYPE_COORDSYS || kind == PE_TYPE_HVDATUM || kind == PE_TYPE_UNIT) {
        const int first = kind == PE_TYPE_COORDSYS ? PE_TYPE_GEOGCS
            : kind == PE_TYPE_HVDATUM              ? PE_TYPE_DATUM
                                                   : PE_TYPE_LINUNIT;
        const char* found = pe_builtin_defstring_name(first, code, buffer);
        return found != nullptr ? found : pe_builtin_defstring_name(kind & ~first, code, buffer);
    }
    if (const pe_builtin_name_tables* names = pe_builtin_names_of(kind)) {
        // These rows are sorted by name for code_in, so a code has to be looked for one by one,
        // and the first row with it supplies the name.
        for (int i = 0; i < names->defstrings.count; ++i)
            if (names->defstrings.rows[i].code == code)
                return compose_name(buffer, names->prefix, pe_builtin_string(names->defstrings.rows[i].name));
        // A kind with name tables ends here and does not go on to the lists.
        return nullptr;
    }
    for (const List_kind& list : list_kinds) {
        if (list.kind != kind)
            continue;
        for (int i = 0; i < list_count(kind); ++i) {
            const char* name = nullptr;
            if (list_entry(kind, i, &name) == code)
                return compose_name(buffer, list.prefix, name);
        }
    }
    return nullptr;
}

int pe_builtin_defstring_by_code(pe_factory_record* record, int kind, int code)
{
    // The name is built in a local buffer, so a code without a name leaves the record as it was.
    char name[PE_NAME_LEN];
    if (record == nullptr || pe_builtin_defstring_name(kind, code, name) == nullptr)
        return -1;
    pe_str_copy_n(record->name, name, sizeof record->name);
    record->code = code;
    record->body.object_kind = kind;
    record->status = PE_STATUS_CODE;
    return 0;
}

int pe_builtin_defstring_by_text(pe_factory_record* record, const char* text)
{
    int kind = 0;
    const int code = pe_builtin_defstring_code(text, &kind);
    // A kind of 0 means a bare number, which is refused here although pe_builtin_defstring_code
    // returns its value; the record must say what kind of object it names.
    if (record == nullptr || code <= 0 || kind == 0)
        return -1;
    // The text is stored as the caller wrote it, with any leading blanks and its own letter case,
    // unlike the composed upper-case name that pe_builtin_defstring_by_code stores.
    pe_str_copy_n(record->name, text, sizeof record->name);
    record->code = code;
    record->body.object_kind = kind;
    record->status = PE_STATUS_CODE;
    return 0;
}

// The alternative names are not counted, so a search by text can succeed for a name that stepping
// through the indexes does not show.
int pe_builtin_defstring_count()
{
    int total = 0;
    for (const pe_builtin_name_tables* names = pe_builtin_names(); names->kind != 0; ++names)
        total += names->defstrings.count;
    for (const List_kind& list : list_kinds)
        total += list_count(list.kind);
    return total;
}

int pe_builtin_defstring_at(pe_factory_record* record, int index)
{
    if (record == nullptr || index < 0)
        return -1;
    // The same order as in pe_builtin_defstring_count: the generated tables first, then the lists.
    for (const pe_builtin_name_tables* names = pe_builtin_names(); names->kind != 0; ++names) {
        if (index < names->defstrings.count) {
            const pe_builtin_defstring_row& row = names->defstrings.rows[index];
            // Composed straight into the record, whose name must therefore have room for
            // PE_NAME_LEN bytes.
            compose_name(record->name, names->prefix, pe_builtin_string(row.name));
            record->code = row.code;
            record->body.object_kind = names->kind;
            record->status = PE_STATUS_CODE;
            return 0;
        }
        // What is left is the position counted from the start of the next table: index 12 after a
        // table of 10 becomes 2.
        index -= names->defstrings.count;
    }
    for (const List_kind& list : list_kinds) {
        if (index < list_count(list.kind)) {
            const char* name = nullptr;
            record->code = list_entry(list.kind, index, &name);
            compose_name(record->name, list.prefix, name);
            record->body.object_kind = list.kind;
            record->status = PE_STATUS_CODE;
            return 0;
        }
        index -= list_count(list.kind);
    }
    return -1;
}

int pe_builtin_synonym_count(int kind)
{
    // A kind can have generated synonyms, a table of its own, both or neither; a missing source
    // adds 0.
    const pe_synonym_table* own = pe_synonym_table_of(kind);
    return generated_synonyms(kind).count + (own != nullptr ? own->count : 0);
}

int pe_builtin_synonym_at(int kind, int index, pe_factory_record* record)
{
    if (record == nullptr || index < 0)
        return -1;
    const pe_builtin_span<pe_builtin_synonym_row> rows = generated_synonyms(kind);
    if (index < rows.count) {
        const pe_builtin_synonym_row& row = rows.rows[index];
        fill_synonym(
            record, pe_builtin_string(row.alias), pe_builtin_string(row.canonical), row_dialect(row), row.flag);
        return 0;
    }
    // The generated rows occupy the lowest indexes and the kind's own table follows. With no
    // generated rows the index passes through unchanged.
    index -= rows.count;
    const pe_synonym_table* own = pe_synonym_table_of(kind);
    if (own == nullptr || index >= own->count)
        return -1;
    const pe_synonym_row& row = own->rows[index];
    fill_synonym(record, row.alias, row.canonical, row.dialect, row.flag);
    return 0;
}

int pe_builtin_synonym_search(int kind, const pe_synonym_key* key, int key_form, pe_factory_record* record)
{
    if (key == nullptr || record == nullptr)
        return -1;
    const pe_builtin_span<pe_builtin_synonym_row> rows = generated_synonyms(kind);
    const pe_builtin_synonym_row* found = nullptr;
    if (key_form == PE_KEY_ALIAS) {
        // Needs the rows sorted by alias and, for equal aliases, by dialect. With the dialect "*"
        // any row with the alias ends the search, so the one returned is the first that halving
        // meets, which need not be the first in the table.
        found = binary_search(rows.rows, rows.count, [key](const pe_builtin_synonym_row& row) {
            const int by_name = pe_name_compare_loose(key->name, pe_builtin_string(row.alias), -1);
            if (by_name != 0)
                return by_name;
            return dialect_matches(key->dialect, row) ? 0 : pe_name_compare_loose(key->dialect, row_dialect(row), -1);
        });
    } else if (key_form == PE_KEY_CANONICAL) {
        // The order by alias does not help with canonical names, so this scans and stops at the
        // first row that fits both name and dialect.
        for (int i = 0; i < rows.count && found == nullptr; ++i)
            if (pe_name_compare_loose(key->name, pe_builtin_string(rows.rows[i].canonical), -1) == 0
                && dialect_matches(key->dialect, rows.rows[i]))
                found = &rows.rows[i];
    } else {
        // Other key forms must be turned away here, because the choice further down treats
        // everything but PE_KEY_ALIAS as a canonical name.
        return -1;
    }
    // A generated row takes precedence; the kind's own table is consulted only when none fits.
    if (found != nullptr) {
        fill_synonym(record, pe_builtin_string(found->alias), pe_builtin_string(found->canonical), row_dialect(*found),
            found->flag);
        return 0;
    }
    const pe_synonym_table* own = pe_synonym_table_of(kind);
    if (own == nullptr)
        return -1;
    const pe_synonym_row* row = key_form == PE_KEY_ALIAS ? pe_synonym_find_alias(*own, key->name, key->dialect)
                                                         : pe_synonym_find_canonical(*own, key->name, key->dialect);
    if (row == nullptr)
        return -1;
    fill_synonym(record, row->alias, row->canonical, row->dialect, row->flag);
    return 0;
}
