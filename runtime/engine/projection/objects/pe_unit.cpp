/*
 * Implements linear, angular, area and generic units with one set of internal functions, each
 * steered by a Unit_kind row; the public functions at the end mostly just pick the row. A text
 * goes from read_string to the XML reader or to read_wkt, which tokenizes it and calls back into
 * read; that gathers the values and builds the record through new_from_utf8 and construct. A
 * generic unit gets its actual kind in construct, from its name and factor, so later operations
 * look at the record's own kind as well as the row. Each record owns its authority and display
 * name.
 */
#include "projection/objects/pe_unit.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_number_text.h"
#include "projection/core/pe_object_header.h"
#include "projection/core/pe_synonyms.h"
#include "projection/core/pe_text_compare.h"
#include "projection/core/pe_text_copy.h"
#include "projection/core/pe_unit_tables.h"
#include "projection/math/pe_closeness.h"
#include "projection/objects/pe_kind_ops.h"
#include "projection/objects/pe_reader_support.h"
#include "projection/objects/pe_text_writer.h"
#include "projection/objects/pe_xml_format.h"

#include <cstring>

namespace {

// The room counts the terminator: a short text of length 15 fits, one of 16 draws the warning and
// is cut.
constexpr int short_room = 16;

// What tells the four kinds apart.
struct Unit_kind
{
    int kind; // PE_TYPE_UNIT: decided from the tables at construction
    // This and the next three are the function names put into error reports, so that shared code
    // reports under the public function that was called.
    const char* constructor;
    const char* reader;
    const char* wkt_reader;
    const char* string_reader;
    // The keywords accepted when reading. Linear and angular units also take the plain "unit", so
    // the caller's choice of reader, not the text, settles what such a unit is.
    const char* keyword;
    const char* other_keyword; // or null
    // What error 466 names as expected when neither keyword is found.
    const char* keyword_arg;
    // The keyword put out can differ from the specific one read: a text starting with "linunit" is
    // written back as UNIT, which the generic reader takes too.
    const char* written_keyword;
};

constexpr Unit_kind linear { PE_TYPE_LINUNIT, "pe_linunit_new_errext", "pe_linunit_from_tokens",
    "pe_linunit_from_wkt_errext", "pe_linunit_from_string_errext", "linunit", "unit", "linunit/unit", "UNIT" };
constexpr Unit_kind angular { PE_TYPE_ANGUNIT, "pe_angunit_new_errext", "pe_angunit_from_tokens",
    "pe_angunit_from_wkt_errext", "pe_angunit_from_string_errext", "angunit", "unit", "angunit/unit", "UNIT" };
// A null second keyword is allowed because the shared reader steps pass over nulls in their
// keyword lists.
constexpr Unit_kind generic { PE_TYPE_UNIT, "pe_unit_new_errext", "pe_unit_from_tokens", "pe_unit_from_wkt_errext",
    "pe_unit_from_string_errext", "unit", nullptr, "unit", "UNIT" };
constexpr Unit_kind area { PE_TYPE_AREAUNIT, "pe_areaunit_new_errext", "pe_areaunit_from_tokens",
    "pe_areaunit_from_wkt_errext", "pe_areaunit_from_string_errext", "areaunit", nullptr, "areaunit", "AREAUNIT" };

// The mask an operation of the kind accepts (a generic unit of both bits
// passes the linear and the angular checks).
int accepted_mask(const Unit_kind& kind)
{
    // The kind value serves directly as a bit mask for pe_object_is.
    return kind.kind;
}

void warn_long_text(int length, int room, const char* argument, const char* function, pe_err* err)
{
    // A length equal to the room is already too long, as the terminator takes one place. This is a
    // warning: the text is cut and construction goes on.
    if (length >= room)
        pe_err_arg(err, PE_ERR_SEVERITY_WARNING, PE_ERR_CATEGORY_ARGUMENT, 354, function, 's', argument);
}

// Steps 1 (name) and 3 to 6 of every constructor; the texts are checked by
// the callers, each in its own measure.
pe_unit* construct(const Unit_kind& kind, const char* name, const char16_t* first_text, const char16_t* second_text,
    const char16_t* short_text, double factor, pe_err* err)
{
    // The name is printed here, so callers must have replaced a null name before calling.
    if (!pe_reader_positive(factor)) {
        pe_err_fmt(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_ARGUMENT, 304, kind.constructor, "%s: %f", name, factor);
        return nullptr;
    }
    // The table lookup may replace both the factor and the kind of a generic unit. Units of a
    // fixed kind keep the factor they are given; for linear and angular ones read from tokens,
    // read() has adjusted it beforehand.
    int decided = kind.kind;
    if (kind.kind == PE_TYPE_UNIT)
        factor = pe_unit_kind_snap(name, factor, &decided);
    auto* unit = pe_record_allocate<pe_unit>();
    if (unit == nullptr) {
        pe_report_no_memory(name, kind.constructor, err);
        return nullptr;
    }
    // The header gets the decided kind, not the row's, so a generic constructor can give a record
    // that is linear or angular from then on.
    pe_header_init(unit, decided, name);
    // The copies are bounded by the record's rooms, so texts that drew a length warning are cut
    // here at the latest. Authority and display name are left to the caller.
    pe_wstr_copy_n(unit->first_text, first_text, PE_NAME_LEN);
    pe_wstr_copy_n(unit->second_text, second_text, PE_NAME_LEN);
    pe_wstr_copy_n(unit->short_text, short_text, short_room);
    unit->factor = factor;
    return unit;
}

pe_unit* new_from_utf8(const Unit_kind& kind, const char* name, const char* first_text, const char* second_text,
    const char* short_text, double factor, pe_err* err)
{
    // Clears the record before anything is reported, so the name and length warnings below come
    // from this call.
    pe_err_clear(err);
    name = name != nullptr ? name : "";
    pe_name_check(name, kind.constructor, err);
    // Null texts count as empty ones from here on.
    const char* texts[] = { first_text != nullptr ? first_text : "", second_text != nullptr ? second_text : "",
        short_text != nullptr ? short_text : "" };
    const int rooms[] = { PE_NAME_LEN, PE_NAME_LEN, short_room };
    // Each row has the full name size, but the conversion below stays within the room of its text,
    // so the short text is cut to 16 units including the terminator.
    char16_t wide[3][PE_NAME_LEN];
    for (int i = 0; i < 3; ++i) {
        // The warning carries the overlong text itself, while the UTF-16 constructor's warnings
        // carry the unit's name.
        warn_long_text(pe_utf8_length(texts[i]), rooms[i], texts[i], kind.constructor, err);
        pe_utf8_to_utf16(wide[i], texts[i], rooms[i]);
    }
    // The local arrays can be handed over because construct copies them into the record.
    return construct(kind, name, wide[0], wide[1], wide[2], factor, err);
}

pe_unit* new_from_wide(const Unit_kind& kind, const char* name, const char16_t* first_text,
    const char16_t* second_text, const char16_t* short_text, double factor, pe_err* err)
{
    pe_err_clear(err);
    name = name != nullptr ? name : "";
    // As in the UTF-8 constructor, the result is not used and an objectionable name does not stop
    // construction.
    pe_name_check(name, kind.constructor, err);
    warn_long_text(pe_wstr_length(first_text), PE_NAME_LEN, name, kind.constructor, err);
    warn_long_text(pe_wstr_length(second_text), PE_NAME_LEN, name, kind.constructor, err);
    warn_long_text(pe_wstr_length(short_text), short_room, name, kind.constructor, err);
    // No conversion is needed, so the cutting of long texts is left to the bounded copies in
    // construct.
    return construct(kind, name, first_text, second_text, short_text, factor, err);
}

// Area units pass through with the factor as read. Generic ones do too, since construct adjusts
// theirs once the canonical name is known.
double snap(const Unit_kind& kind, const char* name, double factor)
{
    if (kind.kind == PE_TYPE_LINUNIT)
        return pe_linunit_snap(name, factor);
    if (kind.kind == PE_TYPE_ANGUNIT)
        return pe_angunit_snap(name, factor);
    return factor;
}

// The canonical name of the text's name and the alias it was read under.
const char* canonical_name(const Unit_kind& kind, const char* name, const char* dialect, char* out, char* alias)
{
    // A generic unit may be either kind, so the angular names are tried first and the linear ones
    // next. The dialect is not used here; both lookups get null.
    if (kind.kind == PE_TYPE_UNIT) {
        const char* first = pe_synonym_to_canonical(PE_TYPE_ANGUNIT, name, nullptr, out, alias);
        // A filled alias marks a match among the angular names, and the linear lookup is then
        // skipped.
        if (alias[0] != '\0')
            return first;
        // A second buffer is needed because first may point into out, and the lookup would then
        // read and write the same memory.
        char second_out[PE_NAME_LEN];
        const char* second = pe_synonym_to_canonical(PE_TYPE_LINUNIT, first, nullptr, second_out, alias);
        // The result lies in a buffer that ends with this block, so it is moved to the caller's.
        // Any other result can be returned as it is.
        if (second == second_out) {
            pe_str_copy_n(out, second_out, PE_NAME_LEN);
            return out;
        }
        return second;
    }
    // Area units are looked up without a dialect as well, so the one given has an effect for
    // linear and angular units alone.
    return pe_synonym_to_canonical(kind.kind, name, kind.kind == PE_TYPE_AREAUNIT ? nullptr : dialect, out, alias);
}

pe_unit* read(const Unit_kind& kind, const pe_token_list* tokens, const char* dialect, int start, int* next, pe_err* err)
{
    const char* function = kind.reader;
    // The layout is keyword, name at start + 1, factor at start + 2, then texts and sub-objects in
    // any order up to end. The minimum of 3 tokens makes the two fixed indexes valid.
    int end = 0;
    if (!pe_reader_begin(tokens, start, next, 3, { kind.keyword, kind.other_keyword }, kind.keyword_arg, function, err, end))
        return nullptr;
    // The unit's own values lie one level below its keyword. A name that is a keyword would really
    // be the start of a sub-object.
    const int level = tokens->tokens[start].level + 1;
    const char* name = tokens->tokens[start + 1].text;
    if (tokens->tokens[start + 1].level != level || pe_token_is_keyword(tokens, start + 1)) {
        pe_err_code(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 465, function);
        return nullptr;
    }
    // A deeper token means a sub-object stands in the factor's place.
    if (tokens->tokens[start + 2].level > level) {
        pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 455, function, 's', name);
        return nullptr;
    }
    double factor = pe_number_from_text(tokens->tokens[start + 2].text);
    if (!pe_reader_positive(factor)) {
        pe_err_fmt(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, 422, function, "%s: %f", name, factor);
        return nullptr;
    }
    // Uses the name as it stands in the text; the canonical name is looked up further down.
    factor = snap(kind, name, factor);
    // These point at the token texts without copying, so the token list must outlive the
    // constructor call below. Texts that are absent stay empty.
    const char* texts[3] = { "", "", "" };
    int plain = 0;
    pe_authority* authority = nullptr;
    pe_dispname* dispname = nullptr;
    // The single way out once sub-objects may have been read: it frees whatever has been gathered.
    // Code 0 is for failures the called function reports itself, so that its report is not
    // overwritten.
    const auto fail = [&](int code) {
        if (code != 0)
            pe_err_arg(err, PE_ERR_SEVERITY_ERROR, PE_ERR_CATEGORY_TEXT, code, function, 's', name);
        pe_authority_free(authority);
        pe_dispname_free(dispname);
        return nullptr;
    };
    // The loop has no step of its own; each branch moves the index: by one for a plain token, past
    // the whole object for a keyword.
    for (int index = start + 3; index < end;) {
        const char* token = tokens->tokens[index].text;
        // Plain tokens fill the first, second and short text in order. With "a","b","c","d" after
        // the factor the texts end as a, b and d.
        if (!pe_token_is_keyword(tokens, index)) {
            // A fourth plain token replaces the short text.
            texts[plain < 3 ? plain : 2] = token;
            ++plain;
            ++index;
        } else if (pe_name_compare_loose(token, "authority", -1) == 0) {
            // A second authority is an error, not a replacement; overwriting the pointer would
            // also lose the first object. The display name is handled the same way.
            if (authority != nullptr)
                return fail(403);
            authority = pe_authority_from_tokens(tokens, index, &index, err);
            if (authority == nullptr)
                return fail(0);
        } else if (pe_name_compare_loose(token, "dispname", -1) == 0) {
            if (dispname != nullptr)
                return fail(470);
            dispname = pe_dispname_from_tokens(tokens, index, &index, err);
            if (dispname == nullptr)
                return fail(0);
        } else {
            // An unknown sub-object is skipped whole, so the plain tokens inside it are not
            // mistaken for the unit's texts.
            index = pe_token_span_end(tokens, index);
        }
    }
    // The canonical name may point into this buffer, which therefore has to last until the
    // constructor has copied the name.
    char out[PE_NAME_LEN];
    char alias[PE_NAME_LEN];
    const char* canonical = canonical_name(kind, name, dialect, out, alias);
    // For a generic unit this is also where the canonical name and the factor settle the kind.
    pe_unit* unit = new_from_utf8(kind, canonical, texts[0], texts[1], texts[2], factor, err);
    if (unit == nullptr)
        return fail(0);
    // Lets pe_writer_name put out the name as read when no dialect is given.
    pe_str_copy_n(unit->alias_name, alias, PE_NAME_LEN);
    unit->status = PE_STATUS_STRING;
    // From here the record owns both sub-objects, so fail() must no longer be used.
    unit->authority = authority;
    unit->dispname = dispname;
    return unit;
}

using Tokens_reader = pe_unit* (*)(const pe_token_list*, const char*, int, int*, pe_err*);

pe_unit* read_wkt(const Unit_kind& kind, Tokens_reader reader, const char* text, pe_err* err)
{
    // Reads from the first token, with no dialect and no interest in where the object ends. The
    // lambda carries the reader and error record into the shared template.
    return pe_reader_wkt_with<pe_unit>(
        text, { kind.keyword, kind.other_keyword },
        [&](const pe_token_list* list) { return reader(list, nullptr, 0, nullptr, err); }, kind.wkt_reader, err);
}

pe_unit* read_string(const Unit_kind& kind, Tokens_reader reader, const char* text, pe_err* err)
{
    // pe_reader_from_string takes a plain function pointer, which has no place for the row and
    // reader needed here, so the choice between XML and bracketed text is made in this function.
    const char* start = pe_reader_string_start(text, kind.string_reader, err);
    if (start == nullptr)
        return nullptr;
    if (*start == '<')
        return static_cast<pe_unit*>(pe_xml_str_to_object(kind.kind, start, err));
    return read_wkt(kind, reader, start, err);
}

pe_unit* clone(const Unit_kind& kind, const pe_unit* unit)
{
    if (!pe_object_is(unit, accepted_mask(kind)))
        return nullptr;
    // The row follows the record more than the caller: an area unit keeps its row, and a record of
    // undecided kind takes the generic one even through pe_linunit_clone. A generic caller also
    // gets the generic row for a linear or angular record, and construct then consults the tables
    // again.
    const Unit_kind& own = unit->kind == PE_TYPE_AREAUNIT ? area
        : kind.kind == PE_TYPE_UNIT || unit->kind == PE_TYPE_UNIT ? generic
        : unit->kind == PE_TYPE_ANGUNIT                            ? angular
                                                                   : linear;
    // No error record is passed, so a failure shows only as null. Sub-objects are cloned after
    // this, so there is nothing to free on that path.
    pe_unit* copy = construct(own, unit->name, unit->first_text, unit->second_text, unit->short_text, unit->factor, nullptr);
    if (copy == nullptr)
        return nullptr;
    // The copy gets sub-objects of its own, because each record frees what it points to.
    copy->authority = pe_authority_clone(unit->authority);
    copy->dispname = pe_dispname_clone(unit->dispname);
    pe_header_copy(copy, unit);
    // The constructors take no tag, so it is carried over separately.
    copy->text_tag = unit->text_tag;
    return copy;
}

void release(const Unit_kind& kind, pe_unit* unit)
{
    if (!pe_object_is(unit, accepted_mask(kind)))
        return;
    // Sub-objects first, as their pointers are held by the record released last.
    pe_authority_free(unit->authority);
    pe_dispname_free(unit->dispname);
    pe_record_release(unit);
}

int equal(const Unit_kind& kind, const pe_unit* a, const pe_unit* b)
{
    // Compares the name loosely and the factor within a tolerance. Texts, tag, authority and
    // display name are ignored, and the two kinds are checked against the row's mask but not
    // against each other.
    return pe_object_is(a, accepted_mask(kind)) && pe_object_is(b, accepted_mask(kind))
            && pe_name_compare_loose(a->name, b->name, -1) == 0 && pe_near(a->factor, b->factor)
        ? 1
        : 0;
}

std::string written_name(const Unit_kind& kind, const pe_unit* unit, const char* dialect, int options)
{
    // The shared naming rule looks up one synonym kind, which is enough except for a generic unit
    // with a dialect; that one may have its alias in either table.
    if (kind.kind != PE_TYPE_UNIT || (options & PE_STR_OWN_NAME) != 0 || dialect == nullptr || *dialect == '\0')
        return pe_writer_name(unit, kind.kind, dialect, options);
    char out[PE_NAME_LEN];
    for (int synonym_kind : { PE_TYPE_LINUNIT, PE_TYPE_ANGUNIT }) {
        const char* alias = pe_synonym_to_alias(synonym_kind, unit->name, dialect, out, nullptr);
        // Getting the very same pointer back means no alias was found, so the angular table is
        // tried next and finally the unit's own name is used.
        if (alias != unit->name)
            return alias;
    }
    return unit->name;
}

std::string quoted_utf8(const char16_t* text)
{
    // A UTF-16 unit takes at most 3 bytes in UTF-8, and a surrogate pair takes 4 bytes for two
    // units, so four bytes a unit cover the stored text and its terminator.
    char utf8[PE_NAME_LEN * 4];
    pe_utf16_to_utf8(utf8, text, sizeof utf8);
    return pe_writer_quoted(utf8);
}

int to_wkt(const Unit_kind& kind, const pe_unit* unit, const char* dialect, int options, int size, char* out)
{
    if (!pe_writer_begin(unit, accepted_mask(kind), size, out))
        return -1;
    char number[PE_NUMBER_TEXT_SIZE];
    // The factor comes first and the texts directly after it, the order in which read() assigns
    // plain tokens.
    std::vector<std::string> parts { pe_number_to_text(number, unit->factor) };
    // An empty text is written as a pair of quotes, not as an empty part, so compose does not drop
    // it and the texts after it keep their places.
    if ((options & PE_STR_UNIT_TEXTS) != 0) {
        parts.push_back(quoted_utf8(unit->first_text));
        parts.push_back(quoted_utf8(unit->second_text));
        parts.push_back(quoted_utf8(unit->short_text));
    }
    const int nested = pe_writer_nested_flags(options);
    if (pe_writer_wants_dispname(options))
        parts.push_back(pe_dispname_write(unit->dispname, nested));
    if (pe_writer_wants_authority(options)) {
        // The authority may be made and stored in the record on demand, so writing a unit that is
        // const to the caller can still change it.
        auto* mutable_unit = const_cast<pe_unit*>(unit);
        parts.push_back(pe_authority_write(pe_slot_authority(mutable_unit, mutable_unit->authority), nested));
    }
    // Taken from the record, so that an area unit written through another row still gets its own
    // keyword and can be read back by the area reader.
    const char* keyword = unit->kind == PE_TYPE_AREAUNIT ? area.written_keyword : kind.written_keyword;
    return pe_writer_compose(keyword, written_name(kind, unit, dialect, options), parts, options, size, out);
}

int to_string(const Unit_kind& kind, const pe_unit* unit, const char* dialect, int options, int size, char* out)
{
    // The bracketed writer resolves a negative size in pe_writer_begin; the XML writer is called
    // without that step, so it is done here.
    if ((options & PE_STR_XML) != 0)
        return pe_xml_object_to_str(unit, dialect, options, size < 0 ? PE_BUFFER_MAX : size, out);
    return to_wkt(kind, unit, dialect, options, size, out);
}

void set_texts(int mask, pe_unit* unit, int tag, const char16_t* first_text, const char16_t* second_text,
    const char16_t* short_text)
{
    if (!pe_object_is(unit, mask))
        return;
    // The tag is replaced in every call, while a null text leaves the stored one as it is. To
    // clear a text, pass an empty one.
    unit->text_tag = tag;
    if (first_text != nullptr)
        pe_wstr_copy_n(unit->first_text, first_text, PE_NAME_LEN);
    if (second_text != nullptr)
        pe_wstr_copy_n(unit->second_text, second_text, PE_NAME_LEN);
    if (short_text != nullptr)
        pe_wstr_copy_n(unit->short_text, short_text, short_room);
}

int get_texts(int mask, const pe_unit* unit, char16_t* first_text, char16_t* second_text, char16_t* short_text)
{
    // 0 is also what a unit whose tag is 0 gives, so the result alone does not tell a wrong kind
    // apart; the output buffers are left untouched in that case.
    if (!pe_object_is(unit, mask))
        return 0;
    // Null outputs are skipped. The others must have room for PE_NAME_LEN units, and for 16 units
    // in the case of the short text.
    if (first_text != nullptr)
        pe_wstr_copy_n(first_text, unit->first_text, PE_NAME_LEN);
    if (second_text != nullptr)
        pe_wstr_copy_n(second_text, unit->second_text, PE_NAME_LEN);
    if (short_text != nullptr)
        pe_wstr_copy_n(short_text, unit->short_text, short_room);
    return unit->text_tag;
}

} // namespace

pe_unit* pe_linunit_new_errext(const char* name, const char* first_text, const char* second_text,
    const char* short_text, double factor, pe_err* err)
{
    return new_from_utf8(linear, name, first_text, second_text, short_text, factor, err);
}

pe_unit* pe_angunit_new_errext(const char* name, const char* first_text, const char* second_text,
    const char* short_text, double factor, pe_err* err)
{
    return new_from_utf8(angular, name, first_text, second_text, short_text, factor, err);
}

pe_unit* pe_areaunit_new_errext(const char* name, const char* first_text, const char* second_text,
    const char* short_text, double factor, pe_err* err)
{
    return new_from_utf8(area, name, first_text, second_text, short_text, factor, err);
}

pe_unit* pe_unit_new_errext(const char* name, const char* first_text, const char* second_text,
    const char* short_text, double factor, pe_err* err)
{
    // The record returned can be linear or angular: the tables decide from name and factor, and
    // the factor may be adjusted to the table's value.
    return new_from_utf8(generic, name, first_text, second_text, short_text, factor, err);
}

pe_unit* pe_linunit_new_wide_errext(const char* name, const char16_t* first_text, const char16_t* second_text,
    const char16_t* short_text, double factor, pe_err* err)
{
    return new_from_wide(linear, name, first_text, second_text, short_text, factor, err);
}

pe_unit* pe_angunit_new_wide_errext(const char* name, const char16_t* first_text, const char16_t* second_text,
    const char16_t* short_text, double factor, pe_err* err)
{
    return new_from_wide(angular, name, first_text, second_text, short_text, factor, err);
}

pe_unit* pe_areaunit_new_wide_errext(const char* name, const char16_t* first_text, const char16_t* second_text,
    const char16_t* short_text, double factor, pe_err* err)
{
    return new_from_wide(area, name, first_text, second_text, short_text, factor, err);
}

pe_unit* pe_unit_new_wide(const char* name, const char16_t* first_text, const char16_t* second_text,
    const char16_t* short_text, double factor)
{
    // Has no error record, so a refused factor or lack of memory shows only as a null result.
    return new_from_wide(generic, name, first_text, second_text, short_text, factor, nullptr);
}

pe_unit* pe_linunit_from_tokens(const pe_token_list* tokens, const char* dialect, int start, int* next, pe_err* err)
{
    return read(linear, tokens, dialect, start, next, err);
}

pe_unit* pe_angunit_from_tokens(const pe_token_list* tokens, const char* dialect, int start, int* next, pe_err* err)
{
    return read(angular, tokens, dialect, start, next, err);
}

pe_unit* pe_unit_from_tokens(const pe_token_list* tokens, const char* dialect, int start, int* next, pe_err* err)
{
    // The dialect is accepted for the common reader signature but has no effect on a generic
    // unit's name lookup; the same holds for the area reader below.
    return read(generic, tokens, dialect, start, next, err);
}

pe_unit* pe_areaunit_from_tokens(const pe_token_list* tokens, const char* dialect, int start, int* next, pe_err* err)
{
    return read(area, tokens, dialect, start, next, err);
}

pe_unit* pe_linunit_from_wkt_errext(const char* text, pe_err* err)
{
    return read_wkt(linear, pe_linunit_from_tokens, text, err);
}

pe_unit* pe_angunit_from_wkt_errext(const char* text, pe_err* err)
{
    return read_wkt(angular, pe_angunit_from_tokens, text, err);
}

pe_unit* pe_unit_from_wkt_errext(const char* text, pe_err* err)
{
    // The reader passed must match the row, since the row supplies the keywords searched for and
    // the reader does the parsing.
    return read_wkt(generic, pe_unit_from_tokens, text, err);
}

pe_unit* pe_areaunit_from_wkt_errext(const char* text, pe_err* err)
{
    return read_wkt(area, pe_areaunit_from_tokens, text, err);
}

pe_unit* pe_linunit_from_string_errext(const char* text, pe_err* err)
{
    return read_string(linear, pe_linunit_from_tokens, text, err);
}

pe_unit* pe_angunit_from_string_errext(const char* text, pe_err* err)
{
    return read_string(angular, pe_angunit_from_tokens, text, err);
}

pe_unit* pe_unit_from_string_errext(const char* text, pe_err* err)
{
    return read_string(generic, pe_unit_from_tokens, text, err);
}

pe_unit* pe_areaunit_from_string_errext(const char* text, pe_err* err)
{
    return read_string(area, pe_areaunit_from_tokens, text, err);
}

pe_unit* pe_linunit_clone(const pe_unit* unit)
{
    return clone(linear, unit);
}

pe_unit* pe_angunit_clone(const pe_unit* unit)
{
    return clone(angular, unit);
}

pe_unit* pe_unit_clone(const pe_unit* unit)
{
    // The kind of a linear or angular record is looked up again during this copy, unlike in the
    // two clone functions above when they get a record of their own kind.
    return clone(generic, unit);
}

pe_unit* pe_areaunit_clone(const pe_unit* unit)
{
    return clone(area, unit);
}

void pe_linunit_free(pe_unit* unit)
{
    release(linear, unit);
}

void pe_angunit_free(pe_unit* unit)
{
    release(angular, unit);
}

void pe_unit_free(pe_unit* unit)
{
    // A unit of another kind than the mask accepts is left alone, not freed, so the free function
    // has to suit the record.
    release(generic, unit);
}

void pe_areaunit_free(pe_unit* unit)
{
    release(area, unit);
}

int pe_linunit_equal(const pe_unit* a, const pe_unit* b)
{
    return equal(linear, a, b);
}

int pe_angunit_equal(const pe_unit* a, const pe_unit* b)
{
    return equal(angular, a, b);
}

int pe_unit_equal(const pe_unit* a, const pe_unit* b)
{
    return equal(generic, a, b);
}

int pe_areaunit_equal(const pe_unit* a, const pe_unit* b)
{
    return equal(area, a, b);
}

int pe_linunit_to_string(const pe_unit* unit, const char* dialect, int options, int size, char* out)
{
    return to_string(linear, unit, dialect, options, size, out);
}

int pe_angunit_to_string(const pe_unit* unit, const char* dialect, int options, int size, char* out)
{
    return to_string(angular, unit, dialect, options, size, out);
}

int pe_unit_to_string(const pe_unit* unit, const char* dialect, int options, int size, char* out)
{
    return to_string(generic, unit, dialect, options, size, out);
}

int pe_areaunit_to_string(const pe_unit* unit, const char* dialect, int options, int size, char* out)
{
    return to_string(area, unit, dialect, options, size, out);
}

int pe_linunit_to_wkt(const pe_unit* unit, const char* dialect, int options, int size, char* out)
{
    return to_wkt(linear, unit, dialect, options, size, out);
}

int pe_angunit_to_wkt(const pe_unit* unit, const char* dialect, int options, int size, char* out)
{
    return to_wkt(angular, unit, dialect, options, size, out);
}

int pe_unit_to_wkt(const pe_unit* unit, const char* dialect, int options, int size, char* out)
{
    return to_wkt(generic, unit, dialect, options, size, out);
}

int pe_areaunit_to_wkt(const pe_unit* unit, const char* dialect, int options, int size, char* out)
{
    return to_wkt(area, unit, dialect, options, size, out);
}

double pe_linunit_factor(const pe_unit* unit)
{
    // The fallback of 1.0 leaves a value unchanged when it is multiplied by the factor. A record
    // of undecided kind passes this check and the angular one, and gives its real factor in both.
    return pe_object_is(unit, PE_TYPE_LINUNIT) ? unit->factor : 1.0;
}

double pe_angunit_factor(const pe_unit* unit)
{
    return pe_object_is(unit, PE_TYPE_ANGUNIT) ? unit->factor : 1.0;
}

void pe_linunit_set_texts(pe_unit* unit, int tag, const char16_t* first_text, const char16_t* second_text,
    const char16_t* short_text)
{
    // Passes the bare mask, as setting texts needs nothing else from the Unit_kind row.
    set_texts(PE_TYPE_LINUNIT, unit, tag, first_text, second_text, short_text);
}

void pe_areaunit_set_texts(pe_unit* unit, int tag, const char16_t* first_text, const char16_t* second_text,
    const char16_t* short_text)
{
    set_texts(PE_TYPE_AREAUNIT, unit, tag, first_text, second_text, short_text);
}

int pe_linunit_texts(const pe_unit* unit, char16_t* first_text, char16_t* second_text, char16_t* short_text)
{
    // Gives the tag last stored, and copies out just the texts whose buffers are not null.
    return get_texts(PE_TYPE_LINUNIT, unit, first_text, second_text, short_text);
}

int pe_areaunit_texts(const pe_unit* unit, char16_t* first_text, char16_t* second_text, char16_t* short_text)
{
    return get_texts(PE_TYPE_AREAUNIT, unit, first_text, second_text, short_text);
}
