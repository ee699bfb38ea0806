#include "map_renderer/tiles/read_xml_properties.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Elements nest at most this deep: a hostile configuration cannot make the
// reader hold an unbounded stack of open elements.
constexpr std::size_t maximum_depth = 64;

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

using Positions = std::vector<std::size_t>;
using Position_index = std::unordered_map<std::string_view, Positions>;

// Where each tag text, each "<name " and each "</name>" starts, made in one
// pass over the text. Every '<' starts one scan that stops at the next '<'
// or '>', so the scans never overlap. The reader asks these whether a later
// sibling repeats an element and where an element closes, without searching
// the rest of the text again for every element.
class Tag_index
{
public:
    explicit Tag_index(std::string_view text)
    {
        std::size_t q = text.find('<');
        while (q != std::string_view::npos) {
            std::size_t i = q + 1;
            std::size_t blank = std::string_view::npos;
            while (i < text.size() && text[i] != '<' && text[i] != '>') {
                if (blank == std::string_view::npos && is_blank(text[i]))
                    blank = i;
                ++i;
            }
            if (blank != std::string_view::npos)
                spaced_names_[text.substr(q + 1, blank - q - 1)].push_back(q);
            if (i < text.size() && text[i] == '>') {
                opening_tags_[text.substr(q, i - q + 1)].push_back(q);
                if (q + 1 < i && text[q + 1] == '/')
                    closing_names_[text.substr(q + 2, i - q - 2)].push_back(q);
            }
            q = i < text.size() && text[i] == '<' ? i : text.find('<', i);
        }
    }

    // The first tag text equal to tag that starts at or after from and ends
    // by end.
    bool has_tag(std::string_view tag, std::size_t from, std::size_t end) const
    {
        return first(opening_tags_, tag, tag.size(), from, end) != std::string_view::npos;
    }
    // Whether "<" + name and a blank start at or after from and end by end.
    bool has_spaced_name(std::string_view name, std::size_t from, std::size_t end) const
    {
        return first(spaced_names_, name, name.size() + 2, from, end) != std::string_view::npos;
    }
    // Where the first "</" + name + ">" at or after from and ending by end
    // starts, or npos.
    std::size_t closing_tag(std::string_view name, std::size_t from, std::size_t end) const
    {
        return first(closing_names_, name, name.size() + 3, from, end);
    }

private:
    static std::size_t first(
        const Position_index& index, std::string_view key, std::size_t length, std::size_t from, std::size_t end)
    {
        const auto found = index.find(key);
        if (found == index.end())
            return std::string_view::npos;
        const auto& positions = found->second;
        const auto at = std::lower_bound(positions.begin(), positions.end(), from);
        if (at == positions.end() || *at + length > end)
            return std::string_view::npos;
        return *at;
    }

    Position_index opening_tags_;
    Position_index spaced_names_;
    Position_index closing_names_;
};

std::string decode_value(std::string_view content)
{
    static constexpr std::string_view quote_entity = "&quot;";
    std::string value;
    value.reserve(content.size());
    std::size_t from = 0;
    for (std::size_t at = content.find(quote_entity); at != std::string_view::npos;
         at = content.find(quote_entity, from)) {
        value.append(content.substr(from, at - from));
        value.push_back('"');
        from = at + quote_entity.size();
    }
    value.append(content.substr(from));
    return value;
}

// The elements of one parent's content: [position, end) of the text. Once
// one sibling is found repeated, every later sibling of the parent is
// indexed too, with one counter whatever their names.
struct Open_content
{
    std::size_t position;
    std::size_t end;
    std::string prefix;
    bool repeated = false;
    int counter = 0;
};

} // namespace

bool parse_xml_elements(std::string_view text, const std::string& prefix, Xml_property_map& properties)
{
    const Tag_index index(text);
    std::vector<Open_content> open;
    open.push_back({ 0, text.size(), prefix });
    while (!open.empty()) {
        Open_content& parent = open.back();
        const std::size_t start = text.substr(0, parent.end).find('<', parent.position);
        if (start == std::string_view::npos) {
            open.pop_back();
            continue;
        }
        const std::size_t tag_end = text.substr(0, parent.end).find_first_of("<>", start + 1);
        if (tag_end == std::string_view::npos || text[tag_end] != '>')
            return false;
        const std::string_view tag = text.substr(start, tag_end - start + 1);
        std::size_t name_end = start + 1;
        while (name_end < tag_end && !is_blank(text[name_end]))
            ++name_end;
        const std::string_view name = text.substr(start + 1, name_end - start - 1);

        const std::size_t content_start = tag_end + 1;
        const std::size_t close = index.closing_tag(name, content_start, parent.end);
        if (close == std::string_view::npos)
            return false;
        const std::size_t next = close + name.size() + 3;
        parent.position = next;
        if (!parent.repeated)
            parent.repeated = index.has_tag(tag, next, parent.end) || index.has_spaced_name(name, next, parent.end);

        std::string path = parent.prefix;
        path += '/';
        path += name;
        if (parent.repeated) {
            path += '/';
            path += std::to_string(parent.counter++);
        }
        const std::string_view content = text.substr(content_start, close - content_start);
        if (content.find('<') == std::string_view::npos) {
            properties[path] = decode_value(content);
        } else {
            if (open.size() >= maximum_depth)
                return false;
            open.push_back({ content_start, close, std::move(path) });
        }
    }
    return true;
}

bool read_xml_properties(std::string_view document, Xml_property_map& properties)
{
    properties.clear();
    const std::size_t declaration_end = document.find("?>");
    const std::string_view elements
        = declaration_end == std::string_view::npos ? document : document.substr(declaration_end + 1);
    return parse_xml_elements(elements, std::string(), properties);
}

} // namespace Vexa_runtimecore::Map_renderer
