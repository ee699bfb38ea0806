/*
 * Turns a folder, sub-folder and dataset text into the path of an existing file below the data
 * home, and opens it. pe_grid_file_find does the whole search; pe_grid_file_open adds the opening,
 * and pe_grid_pair_open repeats that over a list of folders until two matching files are open. The
 * folder and name texts are checked before they are joined, and a path too long for its buffer
 * ends the search with nothing found.
 */
#include "projection/grids/pe_grid_files.h"

#include "projection/core/pe_paths.h"
#include "projection/core/pe_text_copy.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int path_room = PE_GRID_PATH_SIZE;

// Read once; two threads doing their first look-up together read the same
// variable and keep the same text.
const char* data_home()
{
    // A variable that is unset, empty or 256 bytes or longer leaves the text empty, and every
    // search then finds nothing. Later changes to the variable have no effect in the running
    // process.
    static const char* const home = [] {
        static char path[path_room] = "";
        const char* value = std::getenv("PEDATAHOME");
        if (value != nullptr && *value != '\0' && std::strlen(value) < path_room)
            pe_str_copy_n(path, value, path_room);
        return path;
    }();
    return home;
}

bool same_folded(char a, char b)
{
    const char fa = a == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(a)));
    const char fb = b == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(b)));
    return fa == fb;
}

bool is_separator(char c)
{
    return c == '/' || c == '\\';
}

// A relative path that stays below the folder it is joined to: the dataset
// text comes from stored coordinate-system text.
bool stays_inside(const char* part)
{
    if (part == nullptr || *part == '\0')
        return true;
    // Refuses absolute paths and anything with a colon, such as a drive letter.
    if (is_separator(part[0]) || std::strchr(part, ':') != nullptr)
        return false;
    const char* segment = part;
    for (const char* p = part;; ++p) {
        if (*p == '\0' || is_separator(*p)) {
            // Only a segment of exactly two dots is refused: "a/../b" fails, while "a/..b" passes.
            if (p - segment == 2 && segment[0] == '.' && segment[1] == '.')
                return false;
            if (*p == '\0')
                return true;
            segment = p + 1;
        }
    }
}

// Appends a part; false (the path unchanged) when the result would not fit.
bool join(char* path, const char* part)
{
    if (part == nullptr || *part == '\0')
        return true;
    // The 1 is for the separator, and the terminator needs the last byte: a path of 200 with a
    // part of 54 makes 255 and fits, a part of 55 makes 256 and is refused.
    if (std::strlen(path) + 1 + std::strlen(part) >= path_room)
        return false;
    pe_path_join(path, part, path_room);
    return true;
}

bool same_text_folded(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

} // namespace

int pe_grid_file_find(
    char* path_out, const char* folder, const char* sub_folder, const char* dataset, const char* extension, int mode)
{
    char inner[path_room];
    char* out = path_out != nullptr ? path_out : inner;
    out[0] = '\0';
    if (dataset == nullptr || (mode != 0 && mode != 1) || *data_home() == '\0')
        return 0;
    if (!stays_inside(folder) || !stays_inside(sub_folder))
        return 0;
    char path[path_room];
    pe_str_copy_n(path, data_home(), path_room);
    if (!join(path, folder) || !join(path, sub_folder) || !pe_path_is_dir(path))
        return 0;

    static constexpr char prefix[] = "dataset_";
    // The text must be longer than the 8 characters of the prefix, so "Dataset_conus" becomes
    // "conus" but "dataset_" alone is kept as a name.
    bool prefixed = std::strlen(dataset) > 8;
    for (int i = 0; prefixed && i < 8; ++i)
        prefixed = same_folded(dataset[i], prefix[i]);
    const char* bare = prefixed ? dataset + 8 : dataset;
    // Checked after the prefix is dropped, because "dataset_../x" shows its leading ".." segment
    // only then.
    if (!stays_inside(bare) || std::strlen(bare) >= path_room)
        return 0;
    char name[path_room];
    pe_str_copy_n(name, bare, path_room);
    if (extension != nullptr && *extension != '\0') {
        // Dropping the dot makes ".las" and "las" the same request. "conus.LAS" then stays as it
        // is, while "conus.v2" becomes "conus.v2.las".
        const char* wanted = extension[0] == '.' ? extension + 1 : extension;
        const char* own = pe_path_extension(pe_path_file_name(name));
        if (own == nullptr || !same_text_folded(own, wanted)) {
            if (std::strlen(name) + 1 + std::strlen(wanted) >= path_room)
                return 0;
            std::strcat(name, ".");
            std::strcat(name, wanted);
        }
    }
    // Folders of the name belong to the path.
    const char* file_part = pe_path_file_name(name);
    if (file_part != name) {
        char folders[path_room];
        // The size includes the terminator, which takes the place of the last separator: for
        // "us/conus.las" it is 3 and gives "us".
        pe_str_copy_n(folders, name, static_cast<int>(file_part - name));
        if (!join(path, folders) || !pe_path_is_dir(path))
            return 0;
    }
    if (*file_part == '\0')
        return 0;
    char found[path_room];
    pe_str_copy_n(found, file_part, path_room);
    if (mode == 1) {
        char16_t wide[path_room];
        pe_utf8_to_utf16(wide, path, path_room);
        char matched[path_room];
        if (pe_dir_find_file(wide, file_part, matched) == 0)
            return 0;
        // The spelling found in the folder replaces the requested one, so the path also opens
        // where file names are case-sensitive.
        pe_str_copy_n(found, matched, path_room);
    }
    if (!join(path, found) || !pe_path_is_file(path))
        return 0;
    pe_str_copy_n(out, path, path_room);
    return 1;
}

std::FILE* pe_grid_file_open(
    char* path_out, const char* folder, const char* sub_folder, const char* dataset, const char* extension, int mode)
{
    // Searching into a local buffer leaves path_out untouched when nothing is found. It is written
    // before the opening, so it can be set even when null is returned.
    char path[path_room];
    if (pe_grid_file_find(path, folder, sub_folder, dataset, extension, mode) == 0)
        return nullptr;
    if (path_out != nullptr)
        pe_str_copy_n(path_out, path, path_room);
    return std::fopen(path, "rb");
}

int pe_grid_pair_open(
    const char* folders, const char* dataset, std::FILE** las, std::FILE** los, char* las_path, char* los_path)
{
    *las = nullptr;
    *los = nullptr;
    const char* start = folders != nullptr && *folders != '\0' ? folders : ".";
    while (true) {
        const char* end = std::strchr(start, ',');
        const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - start) : std::strlen(start);
        char folder[path_room];
        // One more than the length leaves room for the terminator. An entry cut to 255 characters
        // cannot name a wrong folder, as join refuses it behind the data home.
        pe_str_copy_n(folder, start, static_cast<int>(length < path_room - 1 ? length + 1 : path_room));
        *las = pe_grid_file_open(las_path, folder, nullptr, dataset, "las", 1);
        if (*las != nullptr) {
            *los = pe_grid_file_open(los_path, folder, nullptr, dataset, "los", 1);
            if (*los != nullptr)
                return 1;
            // Closed before moving on, so no "las" file stays open without its partner. Its path
            // may remain in las_path, so the paths count only after a return of 1.
            std::fclose(*las);
            *las = nullptr;
        }
        if (end == nullptr)
            return 0;
        start = end + 1;
    }
}
