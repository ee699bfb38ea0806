/*
 * Splits and joins path texts, asks the file system about them and walks folders. The text
 * functions take either separator, while every file system call gets its path from os_path, which
 * leaves only "/". pe_dir_walk hands each matching file to a callback, and pe_dir_find_file is
 * that walk stopped at its first file. Nothing is kept between calls.
 */
#include "projection/core/pe_paths.h"

#include "projection/core/pe_text_compare.h"
#include "projection/core/pe_text_copy.h"

#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>

namespace {

// Takes char32_t so that UTF-8 bytes and UTF-16 units share one test; bytes of multi-byte
// characters are 0x80 or more and never match.
bool is_separator(char32_t c)
{
    return c == '/' || c == '\\';
}

// Operating-system paths are at most 255 units.
constexpr int os_path_units = 256;

// Goes through UTF-16 to apply the 255-unit limit, then turns "\" into "/", the separator POSIX
// calls know. Four bytes per unit are enough room, since one UTF-16 unit takes at most three in
// UTF-8.
std::string os_path(const char* path)
{
    char16_t wide[os_path_units];
    pe_utf8_to_utf16(wide, path, os_path_units);
    char narrow[os_path_units * 4];
    pe_utf16_to_utf8(narrow, wide, sizeof narrow);
    std::string result(narrow);
    for (char& c : result)
        if (c == '\\')
            c = '/';
    return result;
}

} // namespace

const char* pe_path_file_name(const char* path)
{
    if (path == nullptr)
        return nullptr;
    const char* name = path;
    for (const char* p = path; *p != '\0'; ++p)
        if (is_separator(static_cast<unsigned char>(*p)))
            name = p + 1;
    return name;
}

const char16_t* pe_wpath_file_name(const char16_t* path)
{
    if (path == nullptr)
        return nullptr;
    const char16_t* name = path;
    for (const char16_t* p = path; *p != 0; ++p)
        if (is_separator(*p))
            name = p + 1;
    return name;
}

char* pe_path_dir(char* dst, const char* path, int room)
{
    if (dst == nullptr || room <= 0)
        return dst;
    dst[0] = '\0';
    if (path == nullptr || *path == '\0')
        return dst;
    const char* name = pe_path_file_name(path);
    if (name == path) {
        pe_str_copy_n(dst, ".", room);
        return dst;
    }
    // Drops the separator: for "a/b.txt" the name is at offset 2, length is 1, and a copy room of
    // 2 leaves "a".
    const int length = static_cast<int>(name - path) - 1;
    pe_str_copy_n(dst, path, length + 1 < room ? length + 1 : room);
    return dst;
}

const char* pe_path_extension(const char* path)
{
    // Searches the file name only, so the dot in "a.b/c" does not count; a null path reads as ""
    // and gives null.
    const char* dot = std::strrchr(pe_path_file_name(path) != nullptr ? pe_path_file_name(path) : "", '.');
    return dot != nullptr ? dot + 1 : nullptr;
}

char* pe_path_add_extension(char* path, const char* extension, int room)
{
    if (path == nullptr || extension == nullptr)
        return path;
    if (*extension == '.')
        ++extension;
    if (*extension == '\0')
        return path;
    const char* current = pe_path_extension(path);
    if (current != nullptr && pe_name_compare(current, extension) == 0)
        return path;
    const std::size_t length = std::strlen(path);
    // Strictly less, to keep a byte for the terminator: "map" plus "prj" needs room 8. A smaller
    // buffer leaves the path unchanged. Another extension is kept, so "a.txt" becomes "a.txt.prj".
    if (length + 1 + std::strlen(extension) < static_cast<std::size_t>(room)) {
        path[length] = '.';
        std::strcpy(path + length + 1, extension);
    }
    return path;
}

char* pe_path_join(char* dst, const char* part, int room)
{
    if (dst == nullptr)
        return nullptr;
    std::size_t length = std::strlen(dst);
    // The separator goes in only when the terminator still fits after it.
    if (length > 0 && !is_separator(static_cast<unsigned char>(dst[length - 1])) && length + 1 < static_cast<std::size_t>(room)) {
        dst[length++] = '/';
        dst[length] = '\0';
    }
    if (length < static_cast<std::size_t>(room))
        pe_str_copy_n(dst + length, part, room - static_cast<int>(length));
    return dst;
}

char16_t* pe_wpath_join(char16_t* dst, const char16_t* part, int room)
{
    if (dst == nullptr)
        return nullptr;
    int length = pe_wstr_length(dst);
    if (length > 0 && !is_separator(dst[length - 1]) && length + 1 < room) {
        dst[length++] = u'/';
        dst[length] = 0;
    }
    if (length < room)
        pe_wstr_copy_n(dst + length, part, room - length);
    return dst;
}

int pe_path_is_dir(const char* path)
{
    struct stat info {};
    return path != nullptr && stat(os_path(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? 1 : 0;
}

int pe_path_is_file(const char* path)
{
    struct stat info {};
    return path != nullptr && stat(os_path(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode) ? 1 : 0;
}

int pe_create_directory(const char* path)
{
    // Makes one level only; a missing parent or an existing folder gives -1, and the umask narrows
    // 0777.
    return path != nullptr && mkdir(os_path(path).c_str(), 0777) == 0 ? 0 : -1;
}

int pe_dir_walk(const char16_t* folder, const char* pattern, void* context, int recurse,
    int (*callback)(void* context, const char* path))
{
    char folder_text[os_path_units * 4];
    pe_utf16_to_utf8(folder_text, folder, sizeof folder_text);
    const std::string base = os_path(folder_text);
    DIR* listing = opendir(base.c_str());
    // A folder that cannot be opened gives 0, just like a completed walk.
    if (listing == nullptr)
        return 0;
    int result = 0;
    while (result == 0) {
        const dirent* entry = readdir(listing);
        if (entry == nullptr)
            break;
        // Entering "." or ".." with recurse set could walk the same folders over and over.
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        char16_t name[os_path_units];
        pe_utf8_to_utf16(name, entry->d_name, os_path_units);
        // The pattern is tested before the kind of entry, so with "*.prj" a folder named "sub" is
        // not entered.
        if (pe_wildcard_match(name, pattern) == 0)
            continue;
        const std::string full = base + (base.empty() || base.back() == '/' ? "" : "/") + entry->d_name;
        if (pe_path_is_dir(full.c_str()) != 0) {
            if (recurse != 0) {
                char16_t nested[os_path_units];
                pe_utf8_to_utf16(nested, full.c_str(), os_path_units);
                // A non-zero result from below ends this loop too, and each level still reaches
                // its closedir.
                result = pe_dir_walk(nested, pattern, context, recurse, callback);
            }
        } else if (callback != nullptr) {
            result = callback(context, full.c_str());
        }
    }
    closedir(listing);
    return result;
}

int pe_dir_find_file(const char16_t* folder, const char* pattern, char* name_out)
{
    if (name_out != nullptr)
        name_out[0] = '\0';
    // Returning 1 ends the walk at the first file in readdir order, which is not sorted.
    const auto keep_first = [](void* context, const char* path) {
        pe_str_copy_n(static_cast<char*>(context), pe_path_file_name(path), 256);
        return 1;
    };
    char found[256] = "";
    if (pe_dir_walk(folder, pattern, found, 0, keep_first) == 0)
        return 0;
    if (name_out != nullptr)
        pe_str_copy_n(name_out, found, 256);
    return 1;
}
