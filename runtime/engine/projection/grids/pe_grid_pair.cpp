/*
 * Walks the folder list from left to right until one folder yields both files, and leaves no
 * stream open on failure.
 */
#include "projection/grids/pe_grid_pair.h"

#include "projection/core/pe_text_copy.h"
#include "projection/database/pe_data_files.h"

#include <cstring>

int pe_grid_pair_open(
    const char* folders, const char* dataset, std::FILE** las, std::FILE** los, char* las_path, char* los_path)
{
    *las = nullptr;
    *los = nullptr;
    const char* start = folders != nullptr && *folders != '\0' ? folders : ".";
    while (true) {
        const char* end = std::strchr(start, ',');
        const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - start) : std::strlen(start);
        char folder[PE_DATA_PATH_SIZE];
        // The size counts the terminator and is capped at the buffer: for "harn,nadcon" the first
        // length is 4 and 5 is passed.
        pe_str_copy_n(folder, start, static_cast<int>(length < PE_DATA_PATH_SIZE - 1 ? length + 1 : PE_DATA_PATH_SIZE));
        *las = pe_data_file_open(las_path, folder, nullptr, dataset, "las", 1);
        if (*las != nullptr) {
            *los = pe_data_file_open(los_path, folder, nullptr, dataset, "los", 1);
            if (*los != nullptr)
                return 1;
            // Closed before the next folder is tried, because the next open overwrites the
            // pointer.
            std::fclose(*las);
            *las = nullptr;
        }
        if (end == nullptr)
            return 0;
        start = end + 1;
    }
}
