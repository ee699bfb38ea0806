/*
 * Maps a window of a file read-only and holds descriptor and view together until close. open
 * checks the window against the file size, maps from the page boundary below it and returns a
 * pointer moved up by the slack. Once the descriptor is open, a failure goes through close before
 * it throws, so nothing leaks and the object can be opened again.
 */
#include "network_analyst/index/Memory_mapped_file.h"

#include "common/errors/Common_exceptions.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Vexa_runtimecore::Geodatabase {

namespace {

[[noreturn]] void fail(const char* message)
{
    throw Common::File_exception(message, Common::facility_common);
}

std::int64_t page_size()
{
    static const std::int64_t size = sysconf(_SC_PAGESIZE);
    return size;
}

} // namespace

Memory_mapped_file::~Memory_mapped_file()
{
    close();
}

const std::uint8_t* Memory_mapped_file::open(const std::string& path, std::int64_t offset, std::int64_t length)
{
    if (is_open())
        throw Common::Exists_exception(
            "Memory_mapped_file::open(): is already mapped to another file", Common::facility_common);
    if (offset < 0 || length < 0)
        fail("Memory_mapped_file::open(): cannot map view of file");

    // mmap takes only page-aligned offsets: with 4096-byte pages, offset 5000 gives slack 904 and
    // view start 4096.
    const std::int64_t slack = offset % page_size();
    const std::int64_t view_start = offset - slack;

    file_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file_ < 0)
        fail("Memory_mapped_file::open(): cannot open file");
    struct stat status
    {
    };
    if (::fstat(file_, &status) != 0) {
        close();
        fail("Memory_mapped_file::open(): cannot create file mapping");
    }
    // Touching a mapped page past the end of the file kills the process:
    // a window beyond the file is refused here instead.
    const std::int64_t file_size = status.st_size;
    const std::int64_t end = length == 0 ? file_size : offset + length;
    // The last test refuses an empty view, which mmap does not accept, such as length 0 on an
    // empty file.
    if (offset > file_size || end > file_size || end <= view_start) {
        close();
        fail("Memory_mapped_file::open(): cannot map view of file");
    }
    view_length_ = static_cast<std::size_t>(end - view_start);
    void* view = ::mmap(nullptr, view_length_, PROT_READ, MAP_PRIVATE, file_, view_start);
    if (view == MAP_FAILED) {
        close();
        fail("Memory_mapped_file::open(): cannot map view of file");
    }
    // Set only after success, so that close never unmaps MAP_FAILED.
    view_ = view;
    return static_cast<const std::uint8_t*>(view_) + slack;
}

void Memory_mapped_file::close() noexcept
{
    if (view_)
        ::munmap(view_, view_length_);
    // The reset members make a repeated call, such as the destructor's after an explicit close, do
    // nothing.
    view_ = nullptr;
    view_length_ = 0;
    if (file_ >= 0)
        ::close(file_);
    file_ = -1;
}

} // namespace Vexa_runtimecore::Geodatabase
