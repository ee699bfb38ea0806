#include "common/streams/File_stream.h"

#include <boost/nowide/cstdio.hpp>

#include <sys/types.h>

namespace Vexa_runtimecore::Common {

namespace {

constexpr std::size_t read_buffer_size = 8192;

} // namespace

File_stream::File_stream(const std::string& path)
    : file_(boost::nowide::fopen(path.c_str(), "rb"))
{
    if (file_ == nullptr)
        return;
    std::setvbuf(file_, nullptr, _IOFBF, read_buffer_size);
    if (fseeko(file_, 0, SEEK_END) == 0) {
        const off_t end = ftello(file_);
        size_ = end > 0 ? end : 0;
    }
    fseeko(file_, 0, SEEK_SET);
}

File_stream::~File_stream()
{
    if (file_ != nullptr)
        std::fclose(file_);
}

std::int64_t File_stream::seek(std::int64_t offset, int origin)
{
    if (file_ == nullptr || offset == -1)
        return -1;
    std::int64_t target = position_;
    switch (origin) {
    case 0:
        target = offset;
        break;
    case 1:
        target = position_ + offset;
        break;
    case 2:
        target = size_ - offset;
        break;
    default:
        break;
    }
    position_ = target >= 0 && fseeko(file_, static_cast<off_t>(target), SEEK_SET) == 0 ? target : -1;
    return position_;
}

std::int64_t File_stream::position() const
{
    return file_ != nullptr ? position_ : -1;
}

std::int64_t File_stream::size() const
{
    return file_ != nullptr ? size_ : -1;
}

std::int32_t File_stream::read(void* buffer, std::int32_t length)
{
    // After a failed seek the file's place is unknown: nothing is read until a
    // seek succeeds.
    if (file_ == nullptr || length <= 0 || position_ < 0)
        return 0;
    const std::size_t count = std::fread(buffer, 1, static_cast<std::size_t>(length), file_);
    position_ += static_cast<std::int64_t>(count);
    return static_cast<std::int32_t>(count);
}

bool File_stream::write(const void*, std::int32_t)
{
    return false;
}

} // namespace Vexa_runtimecore::Common
