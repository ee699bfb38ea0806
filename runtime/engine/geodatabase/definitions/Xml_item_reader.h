#pragma once

#include "geodatabase/names/Guid.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// A pull reader over one item-definition document, in place on the caller's
// text (kept alive by the caller while reading). A stack holds the open
// elements as positions into the text; the innermost is the current element.
// Elements are found by a forward scan bounded by the parent's content (or the
// end of the text), never by recursion, so depth costs only stack entries.
// Finding the root's end scans every nested tag once and keeps their
// positions, so stepping through the elements later scans nothing again.
// Every structural deviation throws Bad_xml_exception with an empty message;
// numbers never fail (text without a number reads as 0).
class Xml_item_reader
{
public:
    // Seven positions of one element; parts that do not apply, and all of
    // them when no element was found, hold the search limit.
    struct Element
    {
        const char* name_begin = nullptr;
        const char* name_end = nullptr;
        const char* attributes_begin = nullptr;
        const char* attributes_end = nullptr;
        const char* content_begin = nullptr;
        const char* content_end = nullptr;
        const char* after = nullptr;
    };

    Xml_item_reader();

    // Refuses UTF-16 and UTF-32 texts and skips a UTF-8 byte order mark;
    // stands on the root element.
    void open(const char* text, std::size_t length);
    // Fills the current entry with the next element at or after position
    // inside its parent; false when there is none.
    bool parse_tag(const char* position, bool skip_text);

    bool next_element();
    bool enter_element();
    void leave_element();

    std::string_view element_name() const;
    // The raw content, child markup included, not unescaped.
    std::string_view element_text() const;
    bool has_content() const;
    bool is_element(std::string_view name) const;
    void expect_element(std::string_view name) const;

    // Each checks the current element's name, reads it, and then, when
    // require_next, steps to the next sibling, which must exist.
    void skip_element(std::string_view name, bool require_next);
    std::string read_string_element(std::string_view name, bool require_next);
    std::int32_t read_int_element(std::string_view name, bool require_next);
    std::int64_t read_int64_element(std::string_view name);
    double read_double_element(std::string_view name, bool require_next);
    bool read_bool_element(std::string_view name, bool require_next);
    Guid read_replica_id();
    // Steps over the following siblings up to one named "WKID"; false when
    // none is left.
    bool seek_wkid();

    // Unescaped; empty when the element has no such attribute.
    std::string read_attribute(std::string_view name) const;

    std::string text() const;
    std::int32_t text_as_int() const;
    std::int64_t text_as_int64() const;
    double text_as_double() const;
    float text_as_float() const;
    // True only for exactly "true".
    bool text_as_bool() const;
    // Braced or bare, 32 digits of either case with or without dashes.
    Guid text_as_guid() const;

    std::size_t depth() const { return stack_.size(); }

private:
    // A tag, comment or processing instruction inside the root element.
    struct Markup
    {
        const char* open;
        const char* close;
        // Of a start tag with content: the index of its end tag.
        std::size_t end;
    };

    const Element& current() const;
    void require_sibling(bool require_next);
    // The index of the next tag at or after position, markup_.size() when
    // there is none before limit, unindexed where the index cannot tell.
    static constexpr std::size_t unindexed = static_cast<std::size_t>(-1);
    std::size_t indexed_tag(const char* position, const char* limit);
    static void check_end_tag(const Element& entry, const char* open, const char* close);
    // Fills the content and after positions of entry, whose start tag ends
    // at entry.content_begin, by scanning to limit.
    void find_content_end(Element& entry, const char* limit);

    std::vector<Element> stack_;
    const char* text_end_ = nullptr;
    // In document order, filled by the scan of the root; it covers the
    // root's content once that scan succeeded.
    std::vector<Markup> markup_;
    const char* indexed_begin_ = nullptr;
    const char* indexed_end_ = nullptr;
    // The entry of the start tag the index answered last.
    std::size_t last_tag_ = 0;
    // The entry at the limit of the last search that found nothing.
    std::size_t last_limit_ = 0;
    bool indexing_ = false;
    // Indices into markup_ of the start tags open while scanning.
    std::vector<std::size_t> open_tags_;
};

} // namespace Vexa_runtimecore::Geodatabase
