/*
 * Finds the files that belong to a shapefile by rewriting the end of its path and then testing
 * which letter case of the extension exists on disk. find_sidecar and find_index_file differ only
 * in how they form the name; both leave the search to existing_spelling. A returned path is no
 * proof that the file exists.
 */
#include "geodatabase/shapefile/sidecar_path.h"

#include <sys/stat.h>

namespace Vexa_runtimecore::Geodatabase::Shape_file {

namespace {

// Where the extension begins (after its dot), or npos for a name without one.
std::string::size_type extension_start(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory: /data.v2/roads has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string::npos;
    return dot + 1;
}

bool names_file(const std::string& path)
{
    struct stat status
    {
    };
    // A directory of the same name does not count as a file.
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// ASCII only: the process locale must not change which file is opened.
char ascii_lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char ascii_upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string with_extension_case(const std::string& path, char (*convert)(char))
{
    std::string spelled = path;
    const auto start = extension_start(path);
    if (start == std::string::npos)
        return spelled;
    for (auto i = start; i < spelled.size(); ++i)
        spelled[i] = convert(spelled[i]);
    return spelled;
}

} // namespace

std::string with_extension(const std::string& path, const std::string& extension)
{
    const auto start = extension_start(path);
    if (start == std::string::npos)
        return path + "." + extension;
    return path.substr(0, start) + extension;
}

std::string existing_spelling(const std::string& path)
{
    if (names_file(path))
        return path;
    for (auto convert : { ascii_lower, ascii_upper }) {
        std::string spelled = with_extension_case(path, convert);
        // A spelling equal to the path has already been tested, so it is not looked up again.
        if (spelled != path && names_file(spelled))
            return spelled;
    }
    return path;
}

std::string find_sidecar(const std::string& path, const std::string& extension)
{
    return existing_spelling(with_extension(path, extension));
}

std::string find_index_file(const std::string& path)
{
    // back() on an empty string is undefined, so an empty path is returned as it is.
    if (path.empty())
        return path;
    std::string spelled = path;
    // roads.SHP becomes roads.SHx, which existing_spelling then also tries as roads.shx and
    // roads.SHX.
    spelled.back() = 'x';
    return existing_spelling(spelled);
}

} // namespace Vexa_runtimecore::Geodatabase::Shape_file
