#include "common/streams/file_path.h"

#include <boost/nowide/fstream.hpp>

namespace Vexa_runtimecore::Common {

namespace {

bool is_separator(char c)
{
    return c == '/' || c == '\\';
}

} // namespace

std::string join_path(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (name.empty())
        return folder;
    const bool folder_ends = is_separator(folder.back());
    const bool name_starts = is_separator(name.front());
    if (folder_ends && name_starts)
        return folder + name.substr(1);
    if (folder_ends || name_starts)
        return folder + name;
    return folder + '/' + name;
}

bool file_exists(const std::string& path)
{
    if (path.empty())
        return false;
    boost::nowide::ifstream file(path, std::ios::binary);
    return file.is_open();
}

} // namespace Vexa_runtimecore::Common
