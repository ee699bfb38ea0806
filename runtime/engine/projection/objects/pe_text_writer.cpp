/*
 * Assembles the bracketed text that the record writers put out, and lays it out over several lines
 * on request. A kind's writer starts with pe_writer_begin, collects its values and nested objects
 * as strings, and ends in pe_writer_compose, which joins them and applies the size protocol: 0
 * when written, else the length needed. Nested objects are written in full through the kind table
 * under reduced options, whose nested flag leaves the layout to the outermost object.
 */
#include "projection/objects/pe_text_writer.h"

#include "projection/core/pe_synonyms.h"
#include "projection/objects/pe_kind_ops.h"

#include <cstring>

namespace {

// Each segment ends after a ","; one that opens an object starts a line
// indented by the depth before it, any other follows after a blank. Brackets
// and commas inside quoted names are letters of the name (a doubled quote
// leaves and enters the name again).
std::string pretty(const std::string& source, int flags)
{
    const char fill = (flags & PE_STR_FMT_TABS) != 0 ? '\t' : ' ';
    std::string result;
    int depth = 0;
    bool quoted = false;
    std::size_t start = 0;
    // A["x",1,B["y",2]] with blanks falls into four segments: A["x", then 1, then B["y", then 2]].
    // The third opens an object at depth 1, so it starts a new line with one fill character; the
    // second and fourth follow after a blank.
    while (start < source.size()) {
        // Taken before the scan, because the segment's own "[" raises the depth and would indent
        // the object one step too far.
        const int depth_before = depth;
        bool opens = false;
        std::size_t end = start;
        for (; end < source.size(); ++end) {
            const char c = source[end];
            if (c == '"') {
                quoted = !quoted;
            } else if (quoted) {
                continue;
            } else if (c == '[') {
                ++depth;
                opens = true;
            } else if (c == ']') {
                --depth;
            } else if (c == ',') {
                // The comma stays with the segment it ends, and the next one starts just after it.
                ++end;
                break;
            }
        }
        if (opens) {
            if (depth_before > 0) {
                result += '\n';
                result.append(static_cast<std::size_t>(depth_before), fill);
            }
        } else {
            result += ' ';
        }
        result.append(source, start, end - start);
        start = end;
    }
    return result;
}

} // namespace

char* pe_text_pretty(const char* text, int flags, int size, char* output)
{
    if (output == nullptr)
        return nullptr;
    // With no room at all not even a terminator is written; the output stays as it was.
    if (size <= 0)
        return output;
    // Built in a string of its own first, which is what lets output and text be the same buffer.
    const std::string result = pretty(text != nullptr ? text : "", flags);
    // One place is kept for the terminator: with size 10, a result of 12 characters is cut to 9.
    // Unlike pe_writer_compose, the cut is not reported.
    const std::size_t kept = result.size() < static_cast<std::size_t>(size) ? result.size() : static_cast<std::size_t>(size) - 1;
    std::memcpy(output, result.data(), kept);
    output[kept] = '\0';
    return output;
}

bool pe_writer_wants_authority(int flags)
{
    // Comparing the masked value with each flag, not testing for any bit, is what makes both bits
    // together count as no request.
    const int asked = flags & (PE_STR_AUTH_TOP | PE_STR_AUTH_ALL);
    return asked == PE_STR_AUTH_TOP || asked == PE_STR_AUTH_ALL;
}

bool pe_writer_wants_dispname(int flags)
{
    const int asked = flags & (PE_STR_DISPNAME_TOP | PE_STR_DISPNAME_ALL);
    return asked == PE_STR_DISPNAME_TOP || asked == PE_STR_DISPNAME_ALL;
}

int pe_writer_nested_flags(int flags)
{
    // Requests for the top object alone are dropped, those for all objects stay: 0x111 becomes
    // 0x8100.
    return (flags & ~(PE_STR_AUTH_TOP | PE_STR_DISPNAME_TOP)) | PE_STR_NESTED;
}

std::string pe_writer_name(const pe_object* object, int synonym_kind, const char* dialect, int flags)
{
    if ((flags & PE_STR_OWN_NAME) != 0)
        return object->name;
    if (dialect != nullptr && *dialect != '\0') {
        char out[PE_NAME_LEN];
        // The alias may lie in the local buffer; returning a string copies it before the buffer
        // goes away.
        return pe_synonym_to_alias(synonym_kind, object->name, dialect, out, nullptr);
    }
    return object->alias_name[0] != '\0' ? object->alias_name : object->name;
}

std::string pe_writer_nested(const pe_object* object, const char* dialect, int flags)
{
    const pe_kind_ops_row* ops = object != nullptr ? pe_kind_ops(static_cast<int>(object->kind)) : nullptr;
    // An empty result is passed over by pe_writer_compose, so a missing sub-object leaves no stray
    // comma.
    if (ops == nullptr || ops->to_string == nullptr)
        return {};
    std::vector<char> buffer(PE_BUFFER_MAX);
    int result = ops->to_string(object, dialect, flags, static_cast<int>(buffer.size()), buffer.data());
    // A positive result is the length needed without the terminator, hence the extra character for
    // the second try. A negative one means the object could not be written and gives an empty
    // text.
    if (result > 0) {
        buffer.resize(static_cast<std::size_t>(result) + 1);
        result = ops->to_string(object, dialect, flags, static_cast<int>(buffer.size()), buffer.data());
    }
    return result == 0 ? std::string(buffer.data()) : std::string();
}

std::string pe_writer_quoted(const std::string& text)
{
    std::string quoted(1, '"');
    for (const char c : text) {
        // The name a"b becomes "a""b".
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

int pe_writer_compose(const char* keyword, const std::string& name, const std::vector<std::string>& parts, int flags,
    int size, char* buffer)
{
    std::string text(keyword);
    text += '[';
    text += pe_writer_quoted(name);
    for (const std::string& part : parts) {
        if (part.empty())
            continue;
        text += ',';
        text += part;
    }
    text += ']';
    // The size asked for is that of the text as it will stand, indentation
    // included, so a pretty text is never cut.
    if ((flags & PE_STR_NESTED) == 0 && (flags & (PE_STR_FMT_BLANKS | PE_STR_FMT_TABS)) != 0)
        text = pretty(text, flags);
    const int length = static_cast<int>(text.size());
    // Equality is too small as well, because the terminator needs a place: a text of 10 characters
    // takes a size of 11.
    if (length >= size) {
        buffer[0] = '\0';
        return length;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return 0;
}

bool pe_writer_begin(const void* object, int kind_mask, int& size, char* buffer)
{
    if (buffer == nullptr)
        return false;
    // Emptied before the object is checked, so a refused object still leaves a valid empty text.
    // The buffer must therefore hold at least one character whatever size says.
    buffer[0] = '\0';
    if (!pe_object_is(object, kind_mask))
        return false;
    // A negative size stands for a buffer of PE_BUFFER_MAX characters. The size is changed in the
    // caller's variable, so the later compose step sees the new value.
    if (size < 0)
        size = PE_BUFFER_MAX;
    return true;
}
