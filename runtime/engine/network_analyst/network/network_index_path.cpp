#include "network_analyst/network/network_index_path.h"

namespace Vexa_runtimecore::Geodatabase {

std::string network_index_base_path(const std::string& geodatabase_path, const std::string& network_name)
{
    const std::size_t separator = geodatabase_path.find_last_of("/\\");
    const std::size_t dot = geodatabase_path.rfind('.');
    // A dot in a folder name is no extension of the file.
    const bool has_extension = dot != std::string::npos && (separator == std::string::npos || dot > separator);
    std::string path = has_extension ? geodatabase_path.substr(0, dot + 1) + "tn" : geodatabase_path + ".tn";
    path += separator == std::string::npos ? '/' : geodatabase_path[separator];
    return path + network_name;
}

} // namespace Vexa_runtimecore::Geodatabase
