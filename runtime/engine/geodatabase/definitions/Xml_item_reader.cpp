#include "geodatabase/definitions/Xml_item_reader.h"

#include "common/text/number_text.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/hex_text.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Vexa_runtimecore::Geodatabase {

namespace {

[[noreturn]] void bad_xml()
{
    raise<Bad_xml_exception>();
}

constexpr std::string_view quote_entity = "&quot;";

// The six ASCII blanks; bytes of 0x80 and above never are.
bool is_white(char c)
{
    // '\t' '\n' '\v' '\f' '\r' are consecutive.
    return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

const char* skip_white(const char* position, const char* limit)
{
    while (position != limit && is_white(*position))
        ++position;
    return position;
}

const char* find_char(const char* position, const char* limit, char c)
{
    const void* found = std::memchr(position, c, static_cast<std::size_t>(limit - position));
    return found == nullptr ? limit : static_cast<const char*>(found);
}

// The first a or b before limit, or limit. Texts and tags are mostly shorter
// than a library search takes to start: sixteen bytes compared at a time,
// inlined into the scans (a call per tag costs as much as the search).
inline __attribute__((always_inline)) const char* find_either(const char* position, const char* limit, char a, char b)
{
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(a);
    const __m128i second = _mm_set1_epi8(b);
    while (limit - position >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(position));
        const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, first), _mm_cmpeq_epi8(chunk, second)));
        if (found != 0)
            return position + __builtin_ctz(static_cast<unsigned>(found));
        position += 16;
    }
#endif
    while (position != limit && *position != a && *position != b)
        ++position;
    return position;
}

struct Tag
{
    const char* open; // the '<'
    const char* close; // the last '>'
};

// Skips a comment starting at position ("<!"); answers the position after it.
const char* skip_comment(const char* position, const char* limit)
{
    // "<!--" and at least "-->" must fit; anything else after "<!" (a DOCTYPE,
    // CDATA) is refused.
    if (limit - position < 7 || position[2] != '-' || position[3] != '-')
        bad_xml();
    for (const char* dash = find_char(position + 4, limit, '-'); dash != limit;
         dash = find_char(dash + 1, limit, '-')) {
        if (limit - dash < 3)
            bad_xml();
        if (dash[1] != '-')
            continue;
        if (dash[2] != '>')
            bad_xml();
        return dash + 3;
    }
    bad_xml();
}

// Skips a processing instruction starting at position ("<?").
const char* skip_instruction(const char* position, const char* limit)
{
    if (limit - position < 4)
        bad_xml();
    for (const char* mark = find_char(position + 2, limit, '?'); mark != limit;
         mark = find_char(mark + 1, limit, '?')) {
        if (limit - mark < 2)
            bad_xml();
        if (mark[1] == '>')
            return mark + 2;
    }
    bad_xml();
}

// The first blank before limit, or limit; the bytes read stay before
// text_end.
const char* find_white(const char* position, const char* limit, const char* text_end)
{
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' ');
    for (; position < limit && text_end - position >= 16; position += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(position));
        // Bytes up to ' ' may be blanks.
        for (auto candidates
             = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(chunk, space), chunk)));
             candidates != 0; candidates &= candidates - 1) {
            const char* at = position + __builtin_ctz(candidates);
            if (at >= limit)
                return limit;
            if (is_white(*at))
                return at;
        }
    }
    if (position >= limit)
        return limit;
#else
    (void)text_end;
#endif
    while (position != limit && !is_white(*position))
        ++position;
    return position;
}

bool is_skipped_markup(const char* open)
{
    return open[1] == '!' || open[1] == '?';
}

// The next tag, comment or processing instruction before limit (close at its
// last '>'); both positions at limit when there is none.
inline __attribute__((always_inline)) Tag find_markup(const char* position, const char* limit, bool skip_text)
{
    position = skip_text ? find_either(position, limit, '<', '<') : skip_white(position, limit);
    if (position == limit)
        return { limit, limit };
    if (*position != '<' || limit - position < 3 || is_white(position[1]))
        bad_xml();
    if (position[1] == '!')
        return { position, skip_comment(position, limit) - 1 };
    if (position[1] == '?')
        return { position, skip_instruction(position, limit) - 1 };
    const char* end = find_either(position + 1, limit, '<', '>');
    if (end == limit || *end == '<' || end == position + 1)
        bad_xml();
    if (position[1] == '/' && (position[2] == '>' || is_white(position[2])))
        bad_xml();
    return { position, end };
}

// The next tag before limit, comments and processing instructions skipped;
// both positions at limit when there is none.
Tag find_tag(const char* position, const char* limit, bool skip_text)
{
    for (;;) {
        const Tag tag = find_markup(position, limit, skip_text);
        if (tag.open == limit || !is_skipped_markup(tag.open))
            return tag;
        position = tag.close + 1;
    }
}

} // namespace

Xml_item_reader::Xml_item_reader()
{
    stack_.reserve(8);
}

const Xml_item_reader::Element& Xml_item_reader::current() const
{
    if (stack_.empty())
        bad_xml();
    return stack_.back();
}

void Xml_item_reader::open(const char* text, std::size_t length)
{
    if (text == nullptr || length < 4)
        bad_xml();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    if ((bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0xFE && bytes[3] == 0xFF)
        || (bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0xFF && bytes[3] == 0xFE)
        || (bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0xFF && bytes[1] == 0xFE))
        bad_xml();
    const char* start = bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? text + 3 : text;
    stack_.clear();
    stack_.emplace_back();
    text_end_ = text + length;
    markup_.clear();
    last_tag_ = 0;
    last_limit_ = 0;
    // Item documents hold a tag every twenty bytes or so.
    markup_.reserve(std::min<std::size_t>(length / 16, 1 << 16));
    indexed_begin_ = nullptr;
    indexed_end_ = nullptr;
    indexing_ = true;
    try {
        const bool found = parse_tag(start, false);
        indexing_ = false;
        if (!found)
            bad_xml();
    } catch (...) {
        // The markup of a document refused half-way is no index to rely on.
        indexing_ = false;
        markup_.clear();
        throw;
    }
    indexed_begin_ = stack_.back().content_begin;
    indexed_end_ = stack_.back().content_end;
}

bool Xml_item_reader::parse_tag(const char* position, bool skip_text)
{
    if (stack_.empty())
        bad_xml();
    const char* limit = text_end_;
    if (stack_.size() > 1) {
        const Element& parent = stack_[stack_.size() - 2];
        if (parent.content_begin == parent.content_end)
            bad_xml();
        limit = parent.content_end;
    }
    if (position > limit)
        bad_xml();
    Element& entry = stack_.back();
    entry = { limit, limit, limit, limit, limit, limit, limit };
    const std::size_t index = skip_text ? indexed_tag(position, limit) : unindexed;
    const Tag tag = index == unindexed ? find_tag(position, limit, skip_text)
        : index == markup_.size()      ? Tag { limit, limit }
                                       : Tag { markup_[index].open, markup_[index].close };
    if (tag.open == limit)
        return false;
    if (tag.open[1] == '/')
        bad_xml();
    const bool empty_element = tag.close[-1] == '/';
    const char* inner_end = empty_element ? tag.close - 1 : tag.close;
    entry.name_begin = tag.open + 1;
    const char* name_end = find_white(entry.name_begin, inner_end, text_end_);
    entry.name_end = name_end;
    if (name_end != inner_end) {
        const char* attributes = skip_white(name_end, inner_end);
        if (attributes != inner_end) {
            entry.attributes_begin = attributes;
            entry.attributes_end = inner_end;
        }
    }
    if (empty_element) {
        entry.after = tag.close + 1;
        return true;
    }
    entry.content_begin = tag.close + 1;
    if (index == unindexed) {
        find_content_end(entry, limit);
        return true;
    }
    const Markup& end_tag = markup_[markup_[index].end];
    check_end_tag(entry, end_tag.open, end_tag.close);
    entry.content_end = end_tag.open;
    entry.after = end_tag.close + 1;
    return true;
}

std::size_t Xml_item_reader::indexed_tag(const char* position, const char* limit)
{
    // A search that may run past the root's end tag meets that tag, which
    // the index does not hold.
    if (markup_.empty() || limit > indexed_end_)
        return unindexed;
    // Readers walk forwards: into the last element found, past it, or past
    // the end tag that ended the last search.
    const Markup& last = markup_[last_tag_];
    std::size_t found = 0;
    if (position == last.close + 1) {
        found = last_tag_ + 1;
    } else if (last.end != 0 && position == markup_[last.end].close + 1) {
        found = last.end + 1;
    } else if (position == markup_[last_limit_].close + 1) {
        found = last_limit_ + 1;
    } else {
        // Outside the root's content, or inside a comment or processing
        // instruction, the index cannot tell.
        if (position < indexed_begin_ || position > indexed_end_)
            return unindexed;
        found = static_cast<std::size_t>(std::lower_bound(markup_.begin(), markup_.end(), position,
                                             [](const Markup& markup, const char* at) { return markup.open < at; })
            - markup_.begin());
        if (found != 0 && is_skipped_markup(markup_[found - 1].open) && markup_[found - 1].close >= position)
            return unindexed;
    }
    while (found != markup_.size() && is_skipped_markup(markup_[found].open))
        ++found;
    if (found == markup_.size())
        return found;
    if (markup_[found].open >= limit) {
        last_limit_ = found;
        return markup_.size();
    }
    last_tag_ = found;
    return found;
}

void Xml_item_reader::check_end_tag(const Element& entry, const char* open, const char* close)
{
    // Only as many characters as the start tag's name are compared.
    const std::size_t name_length = static_cast<std::size_t>(entry.name_end - entry.name_begin);
    if (static_cast<std::size_t>(close - (open + 2)) < name_length
        || std::memcmp(open + 2, entry.name_begin, name_length) != 0)
        bad_xml();
}

void Xml_item_reader::find_content_end(Element& entry, const char* limit)
{
    const bool indexing = indexing_;
    open_tags_.clear();
    int depth = 1;
    for (const char* scan = entry.content_begin;;) {
        const Tag inner = indexing ? find_markup(scan, limit, true) : find_tag(scan, limit, true);
        if (inner.open == limit)
            bad_xml();
        scan = inner.close + 1;
        if (inner.open[1] == '/') {
            if (--depth == 0) {
                check_end_tag(entry, inner.open, inner.close);
                entry.content_end = inner.open;
                entry.after = scan;
                return;
            }
            if (indexing) {
                markup_[open_tags_.back()].end = markup_.size();
                open_tags_.pop_back();
            }
        } else if (inner.close[-1] != '/' && !is_skipped_markup(inner.open)) {
            ++depth;
            if (indexing)
                open_tags_.push_back(markup_.size());
        }
        if (indexing)
            markup_.push_back({ inner.open, inner.close, 0 });
    }
}

bool Xml_item_reader::next_element()
{
    return parse_tag(current().after, true);
}

bool Xml_item_reader::enter_element()
{
    const Element& element = current();
    if (element.content_begin == element.content_end)
        return false;
    const char* first = element.content_begin;
    stack_.emplace_back();
    if (parse_tag(first, true))
        return true;
    stack_.pop_back();
    return false;
}

void Xml_item_reader::leave_element()
{
    if (stack_.empty())
        bad_xml();
    stack_.pop_back();
}

std::string_view Xml_item_reader::element_name() const
{
    const Element& element = current();
    return { element.name_begin, static_cast<std::size_t>(element.name_end - element.name_begin) };
}

std::string_view Xml_item_reader::element_text() const
{
    const Element& element = current();
    return { element.content_begin, static_cast<std::size_t>(element.content_end - element.content_begin) };
}

bool Xml_item_reader::has_content() const
{
    const Element& element = current();
    return element.content_begin != element.content_end;
}

bool Xml_item_reader::is_element(std::string_view name) const
{
    if (stack_.empty())
        return false;
    const Element& element = stack_.back();
    return std::string_view(element.name_begin, static_cast<std::size_t>(element.name_end - element.name_begin))
        == name;
}

void Xml_item_reader::expect_element(std::string_view name) const
{
    if (!is_element(name))
        bad_xml();
}

void Xml_item_reader::require_sibling(bool require_next)
{
    if (require_next && !next_element())
        bad_xml();
}

void Xml_item_reader::skip_element(std::string_view name, bool require_next)
{
    expect_element(name);
    require_sibling(require_next);
}

std::string Xml_item_reader::read_string_element(std::string_view name, bool require_next)
{
    expect_element(name);
    std::string value = text();
    require_sibling(require_next);
    return value;
}

std::int32_t Xml_item_reader::read_int_element(std::string_view name, bool require_next)
{
    expect_element(name);
    const std::int32_t value = text_as_int();
    require_sibling(require_next);
    return value;
}

std::int64_t Xml_item_reader::read_int64_element(std::string_view name)
{
    expect_element(name);
    const std::int64_t value = text_as_int64();
    require_sibling(true);
    return value;
}

double Xml_item_reader::read_double_element(std::string_view name, bool require_next)
{
    expect_element(name);
    const double value = text_as_double();
    require_sibling(require_next);
    return value;
}

bool Xml_item_reader::read_bool_element(std::string_view name, bool require_next)
{
    expect_element(name);
    const bool value = text_as_bool();
    require_sibling(require_next);
    return value;
}

Guid Xml_item_reader::read_replica_id()
{
    expect_element("ReplicaID");
    const Guid value = text_as_guid();
    require_sibling(true);
    return value;
}

bool Xml_item_reader::seek_wkid()
{
    while (next_element())
        if (is_element("WKID"))
            return true;
    return false;
}

std::string Xml_item_reader::read_attribute(std::string_view name) const
{
    const Element& element = current();
    const char* position = element.attributes_begin;
    const char* const end = element.attributes_end;
    if (position == end)
        return {};
    for (;;) {
        const char* name_end = position;
        while (name_end != end && *name_end != '=' && !is_white(*name_end))
            ++name_end;
        if (name_end == end)
            bad_xml();
        const char* equals = skip_white(name_end, end);
        if (equals == end || *equals != '=')
            bad_xml();
        const char* quote = skip_white(equals + 1, end);
        const std::string_view rest(quote, static_cast<std::size_t>(end - quote));
        // A query geometry's stored markup has its double quotes written as
        // "&quot;", those around attribute values too: read as quotes, so
        // that a replica written back can be opened again.
        std::string_view delimiter;
        if (!rest.empty() && (rest.front() == '"' || rest.front() == '\''))
            delimiter = rest.substr(0, 1);
        else if (rest.substr(0, quote_entity.size()) == quote_entity)
            delimiter = quote_entity;
        else
            bad_xml();
        const std::size_t value_end = rest.find(delimiter, delimiter.size());
        if (value_end == std::string_view::npos)
            bad_xml();
        if (std::string_view(position, static_cast<std::size_t>(name_end - position)) == name)
            return unescape_xml(quote + delimiter.size(), quote + value_end);
        position = skip_white(quote + value_end + delimiter.size(), end);
        if (position == end)
            return {};
    }
}

std::string Xml_item_reader::text() const
{
    const Element& element = current();
    return unescape_xml(element.content_begin, element.content_end);
}

namespace {

// The number at the start of the raw text as a C-library parser reads it
// from at most 99 characters; 0 when there is none.
template <typename Number>
Number parse_number(std::string_view raw, int (*parse)(const char*, int, Number&))
{
    Number value {};
    const int length = static_cast<int>(std::min<std::size_t>(raw.size(), 99));
    return parse(raw.data(), length, value) == 0 ? Number {} : value;
}

} // namespace

std::int32_t Xml_item_reader::text_as_int() const
{
    return parse_number<std::int32_t>(element_text(), Common::string_to_int32);
}

std::int64_t Xml_item_reader::text_as_int64() const
{
    return parse_number<std::int64_t>(element_text(), Common::string_to_int64);
}

double Xml_item_reader::text_as_double() const
{
    return parse_number<double>(element_text(), Common::string_to_double);
}

float Xml_item_reader::text_as_float() const
{
    return static_cast<float>(text_as_double());
}

bool Xml_item_reader::text_as_bool() const
{
    return element_text() == "true";
}

Guid Xml_item_reader::text_as_guid() const
{
    std::string value = text();
    if (!value.empty() && value.front() == '{')
        value = value.size() < 2 ? std::string() : value.substr(1, value.size() - 2);
    // A text that is no UUID is a malformed document like any other.
    const auto guid = guid_from_string(value);
    if (!guid)
        bad_xml();
    return *guid;
}

} // namespace Vexa_runtimecore::Geodatabase
