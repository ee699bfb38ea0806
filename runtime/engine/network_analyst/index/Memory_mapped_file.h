#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

// A read-only, private mapping of a window of a file. The window may start at
// any byte: the view begins at the page below it and the pointer handed out
// is that byte's. Failures are File_exception or Exists_exception of the
// common facility, so that callers can tell a mapping failure from bad data.
class Memory_mapped_file
{
public:
    Memory_mapped_file() = default;
    Memory_mapped_file(const Memory_mapped_file&) = delete;
    Memory_mapped_file& operator=(const Memory_mapped_file&) = delete;
    ~Memory_mapped_file();

    // Maps length bytes from offset (0: to the end of the file) and returns
    // the byte at offset. The window must lie inside the file.
    const std::uint8_t* open(const std::string& path, std::int64_t offset, std::int64_t length);
    void close() noexcept;

    bool is_open() const noexcept { return file_ >= 0; }

private:
    int file_ = -1;
    void* view_ = nullptr;
    std::size_t view_length_ = 0;
};

} // namespace Vexa_runtimecore::Geodatabase
