#pragma once

#include <string>

namespace Vexa_runtimecore::Geodatabase {

// Where the index files of a network lie: beside the geodatabase, in a
// folder named like it with the extension "tn", the network's name as the
// files' prefix. D:\maps\city.geodatabase and Streets_ND give
// D:\maps\city.tn\Streets_ND. The separator is the path's last one (a
// backslash stays a backslash), "/" when it has none; a file name without a
// dot gets ".tn" appended.
std::string network_index_base_path(const std::string& geodatabase_path, const std::string& network_name);

} // namespace Vexa_runtimecore::Geodatabase
