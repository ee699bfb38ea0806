/*
 * Finds the folder named in a child locator's workspace text and builds the child's path out of
 * base, folder and name. Both jobs are plain text work: the file system is not consulted.
 */
#include "geocoding/locator/workspace_path.h"

#include "geocoding/common/split_top_level_list.h"
#include "geocoding/common/text_fold.h"

#include <vector>

namespace Vexa_runtimecore::Geocoding {

namespace {

std::string_view unwrapped(std::string_view text, char open, char close)
{
    if (text.size() >= 2 && text.front() == open && text.back() == close)
        return text.substr(1, text.size() - 2);
    return text;
}

bool is_separator(char c)
{
    return c == '/' || c == '\\';
}

// Appends `part` to `path` with "/" between, its separators made "/".
// False for a drive or a network path.
bool append_path(std::string& path, std::string_view part)
{
    // Two leading separators mark a network path, so this test has to come before the one for a
    // single leading separator.
    if (part.size() >= 2 && is_separator(part[0]) && is_separator(part[1]))
        return false;
    bool absolute = !part.empty() && is_separator(part.front());
    // An absolute part discards what was gathered so far: base "/data" and folder "/maps" give
    // "/maps".
    if (absolute)
        path = "/";
    std::size_t start = 0;
    while (start <= part.size()) {
        std::size_t end = start;
        while (end < part.size() && !is_separator(part[end]))
            ++end;
        const std::string_view component = part.substr(start, end - start);
        // Empty components come from leading, doubled or trailing separators and are dropped, so
        // "a//b/" adds "a/b".
        if (!component.empty()) {
            if (component.back() == ':')
                return false;
            if (!path.empty() && path.back() != '/')
                path += '/';
            path += component;
        }
        start = end + 1;
    }
    return true;
}

// Workspaces nest a few levels in practice; deeper texts name nothing,
// which also bounds the recursion over hostile files.
constexpr int max_workspace_depth = 16;

std::string workspace_path(std::string_view text, int depth)
{
    std::vector<std::string> pieces;
    // Depth starts at 0, so levels 0 to 16 are read and the next one yields an empty path.
    if (depth > max_workspace_depth || !split_top_level_list(text, pieces))
        return {};
    for (const std::string& piece : pieces) {
        const std::size_t equals = piece.find('=');
        const std::string_view key = trim_white_space(std::string_view(piece).substr(0, equals));
        const std::string_view value = equals == std::string::npos
            ? std::string_view()
            : trim_white_space(std::string_view(piece).substr(equals + 1));
        if (equal_ignoring_ascii_case(key, "path"))
            return std::string(unwrapped(value, '"', '"'));
        // The first matching piece settles the result: a "path" after this "wks" is not looked at,
        // even if the nested text yields nothing.
        if (equal_ignoring_ascii_case(key, "wks"))
            return workspace_path(unwrapped(value, '(', ')'), depth + 1);
    }
    return {};
}

} // namespace

std::string extract_workspace_path(std::string_view text)
{
    return workspace_path(text, 0);
}

bool resolve_child_path(const std::string& base, const std::string& folder, const std::string& name, std::string& path)
{
    // Parts are appended in order and the first refusal stops the rest. The path may then be
    // partly filled, so use it only after true.
    path.clear();
    return append_path(path, base) && append_path(path, folder) && append_path(path, name);
}

} // namespace Vexa_runtimecore::Geocoding
