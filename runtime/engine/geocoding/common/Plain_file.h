#pragma once

#include "geocoding/common/Input_stream.h"

#include <fstream>
#include <memory>
#include <string_view>

namespace Vexa_runtimecore::Geocoding {

// An Input_stream over a file of the operating system, opened for binary
// reading. The path is UTF-8 and reaches the system as those bytes.
class Plain_file : public Input_stream, public std::enable_shared_from_this<Plain_file>
{
public:
    // Throws Common::File_not_found_exception when the file cannot be opened.
    static std::shared_ptr<Plain_file> open(std::string_view utf8_path);
    ~Plain_file() override;

    // Closed or at the end: 0. Otherwise the bytes really read, which are
    // fewer than `count` when the file ends first (at_end then shows it).
    std::int32_t read(void* buffer, std::int32_t count) override;
    void seek(std::int64_t position) override;
    std::int64_t tell() override;
    void close() override;
    bool is_open() const override;
    bool at_end() override;

    // Bytes in the file, -1 when closed; the bit readers bound what they
    // decode by it.
    std::int64_t size();

private:
    Plain_file() = default;

    std::ifstream file_;
};

} // namespace Vexa_runtimecore::Geocoding
