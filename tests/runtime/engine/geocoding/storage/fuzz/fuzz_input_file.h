#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// The readers of locator data read real files: each input becomes one file
// of the process's own in the temporary folder, overwritten by the next.
inline std::string fuzz_input_file(const std::uint8_t* data, std::size_t size)
{
    static const std::string path
        = (std::filesystem::temp_directory_path() / ("geocoding_fuzz_" + std::to_string(getpid()) + ".bin")).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    return path;
}
