#pragma once

#include "common/streams/Stream.h"

#include <cstdio>
#include <string>

namespace Vexa_runtimecore::Common {

// A file opened for binary reading, named by a UTF-8 path. A file that does not
// open still gives an object: is_open() is false, position() and size() answer
// -1 and read() 0. Read-only: write() always fails.
class File_stream : public Stream
{
public:
    explicit File_stream(const std::string& path);
    ~File_stream() override;

    bool is_open() const { return file_ != nullptr; }

    bool is_writable() const override { return writable_; }
    std::int64_t seek(std::int64_t offset, int origin) override;
    std::int64_t position() const override;
    std::int64_t size() const override;
    std::int32_t read(void* buffer, std::int32_t length) override;
    bool write(const void* data, std::int32_t length) override;

private:
    bool writable_ = false;
    std::int64_t position_ = 0; // -1 after a failed seek, until the next good one
    std::int64_t size_ = 0;
    std::FILE* file_ = nullptr;
};

} // namespace Vexa_runtimecore::Common
