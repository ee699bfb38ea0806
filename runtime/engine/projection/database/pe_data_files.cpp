/*
 * Turns a file name and optional folders into the path of an existing file below one process-wide
 * data home, and opens it. The home is set by the caller or read once from the environment, and a
 * mutex guards it. The look-up copies the home into a local buffer and builds the path there, so
 * the lock is held only for that copy. Each join checks its length first, and a path that does not
 * fit ends the look-up with 0.
 */
#include "projection/database/pe_data_files.h"

#include "projection/core/pe_paths.h"
#include "projection/core/pe_text_copy.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

constexpr int path_room = PE_DATA_PATH_SIZE;

// set tells "not read yet" apart from "read and empty", so an empty home does not send
// pe_data_home back to the environment.
struct Data_home
{
    std::mutex lock;
    bool set = false;
    char path[path_room] = "";
};

Data_home& data_home()
{
    // Allocated once and not deleted, so threads still running during process exit find a live
    // mutex.
    static Data_home& home = *new Data_home;
    return home;
}

bool same_folded(char a, char b)
{
    // The cast matters: std::tolower is undefined for a negative char, which UTF-8 bytes are where
    // char is signed.
    const char fa = a == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(a)));
    const char fb = b == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(b)));
    return fa == fb;
}

bool same_text_folded(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (!same_folded(*a, *b))
            return false;
    // Equal only if both texts ended together: "gsb" against "gs" compares 'b' with the NUL.
    return *a == *b;
}

bool is_separator(char c)
{
    return c == '/' || c == '\\';
}

// A relative path that stays below the folder it is joined to: no "..", no
// leading separator, no drive.
bool stays_inside(const char* part)
{
    // An absent part is accepted because join leaves the path unchanged for it.
    if (part == nullptr || *part == '\0')
        return true;
    if (is_separator(part[0]) || std::strchr(part, ':') != nullptr)
        return false;
    const char* segment = part;
    for (const char* p = part;; ++p) {
        if (*p == '\0' || is_separator(*p)) {
            // Only a segment of exactly two dots is refused. In "a/../b" the segment starts at 2
            // and ends at 4, while a name such as "a..b" passes.
            if (p - segment == 2 && segment[0] == '.' && segment[1] == '.')
                return false;
            if (*p == '\0')
                return true;
            segment = p + 1;
        }
    }
}

bool join(char* path, const char* part)
{
    if (part == nullptr || *part == '\0')
        return true;
    // The 1 is the separator. A path of 200 bytes takes a part of 54 (255 and the NUL), but 55
    // gives 256 and is refused with the path untouched.
    if (std::strlen(path) + 1 + std::strlen(part) >= path_room)
        return false;
    pe_path_join(path, part, path_room);
    return true;
}

} // namespace

void pe_set_data_home(const char* path)
{
    Data_home& home = data_home();
    std::lock_guard<std::mutex> guard(home.lock);
    home.set = true;
    home.path[0] = '\0';
    // A path that is too long leaves the home empty, yet set stays true, so PEDATAHOME is not
    // consulted instead.
    if (path != nullptr && *path != '\0' && std::strlen(path) < path_room)
        pe_str_copy_n(home.path, path, path_room);
}

const char* pe_data_home(char* buffer)
{
    Data_home& home = data_home();
    std::lock_guard<std::mutex> guard(home.lock);
    if (!home.set) {
        home.set = true;
        const char* value = std::getenv("PEDATAHOME");
        if (value != nullptr && *value != '\0' && std::strlen(value) < path_room)
            pe_str_copy_n(home.path, value, path_room);
    }
    // Copied under the lock, so the caller's buffer, which needs PE_DATA_PATH_SIZE bytes, cannot
    // receive a half-changed home.
    pe_str_copy_n(buffer, home.path, path_room);
    return buffer;
}

int pe_data_file_find(
    char* path_out, const char* folder1, const char* folder2, const char* file_name, const char* extension, int mode)
{
    char inner[path_room];
    char* out = path_out != nullptr ? path_out : inner;
    // Emptied first, so each failure below leaves path_out as "".
    out[0] = '\0';
    if (file_name == nullptr || (mode != 0 && mode != 1))
        return 0;
    char path[path_room];
    if (pe_data_home(path)[0] == '\0')
        return 0;
    // The name comes from stored text: nothing in it may lead out of the home.
    if (!stays_inside(folder1) || !stays_inside(folder2) || !stays_inside(file_name))
        return 0;
    if (!join(path, folder1) || !join(path, folder2))
        return 0;

    char name[path_room];
    const char* bare = file_name;
    static constexpr char dataset_prefix[] = "dataset_";
    bool prefixed = std::strlen(file_name) >= 8;
    for (int i = 0; prefixed && i < 8; ++i)
        prefixed = same_folded(file_name[i], dataset_prefix[i]);
    // Dropping the prefix can expose a new start: "dataset_/x" becomes "/x", which the earlier
    // check saw as a harmless segment. The rest is therefore checked again.
    if (prefixed)
        bare = file_name + 8;
    // "Dataset_" alone names no file; with an extension added it would
    // otherwise find a hidden file such as ".gsb".
    if (*bare == '\0' || !stays_inside(bare))
        return 0;
    if (std::strlen(bare) >= path_room)
        return 0;
    pe_str_copy_n(name, bare, sizeof name);
    if (extension != nullptr && *extension != '\0') {
        const char* wanted = extension[0] == '.' ? extension + 1 : extension;
        const char* own = pe_path_extension(name);
        // "grid.GSB" with ".gsb" keeps its name, while "grid.v2" becomes "grid.v2.gsb".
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
        // The room given ends at the separator: for "sub/a.gsb" it is 4, which holds "sub" and its
        // NUL.
        pe_str_copy_n(folders, name, static_cast<int>(file_part - name));
        if (!join(path, folders))
            return 0;
    }
    // A name ending in a separator has no file part and is refused here.
    if (*file_part == '\0' || !pe_path_is_dir(path))
        return 0;
    char found[path_room];
    pe_str_copy_n(found, file_part, sizeof found);
    if (mode == 1) {
        // The match stays within this one folder, so a wildcard can only
        // pick another of its files, never leave the data home.
        char16_t folder[path_room];
        pe_utf8_to_utf16(folder, path, path_room);
        char matched[path_room];
        if (pe_dir_find_file(folder, found, matched) == 0)
            return 0;
        pe_str_copy_n(found, matched, sizeof found);
    }
    if (!join(path, found) || !pe_path_is_file(path))
        return 0;
    pe_str_copy_n(out, path, path_room);
    return 1;
}

std::FILE* pe_data_file_open(
    char* path_out, const char* folder1, const char* folder2, const char* file_name, const char* extension, int mode)
{
    char path[path_room];
    if (pe_data_file_find(path, folder1, folder2, file_name, extension, mode) == 0)
        return nullptr;
    // Written only after a successful look-up, so path_out keeps its old content when nothing is
    // found, but is filled even if fopen then fails. The caller closes the returned file.
    if (path_out != nullptr)
        pe_str_copy_n(path_out, path, path_room);
    return std::fopen(path, "rb");
}
