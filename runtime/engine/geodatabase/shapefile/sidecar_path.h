#pragma once

#include <string>

namespace Vexa_runtimecore::Geodatabase::Shape_file {

// The path with the part after the last dot of its file name replaced by
// extension (appended after a dot when the name has none).
std::string with_extension(const std::string& path, const std::string& extension);

// A shapefile's parts share one stem and differ in the extension, whose
// letter case varies between writers. On a file system that tells case, the
// path as spelled is tried first, then with its extension in lower case, then
// in upper case; the first that names a file is answered, else the spelling
// given.
std::string existing_spelling(const std::string& path);

// The sidecar of a part: with_extension(path, extension), spelled as above.
std::string find_sidecar(const std::string& path, const std::string& extension);

// The offset index of a record file: the path with its last character
// replaced by "x" (roads.shp, roads.shx; roads.SHP, roads.SHx), spelled as
// above.
std::string find_index_file(const std::string& path);

} // namespace Vexa_runtimecore::Geodatabase::Shape_file
