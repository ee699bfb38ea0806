#include "geocoding/common/Plain_file.h"

#include "common/errors/Common_exceptions.h"

#include <string>

namespace Vexa_runtimecore::Geocoding {

std::shared_ptr<Plain_file> Plain_file::open(std::string_view utf8_path)
{
    // The path's bytes go to the system unchanged: a round trip through
    // UTF-16 would lose names that are not valid UTF-8.
    std::shared_ptr<Plain_file> file(new Plain_file);
    file->file_.open(std::string(utf8_path), std::ios::in | std::ios::binary);
    if (!file->file_.is_open())
        throw Common::File_not_found_exception();
    return file;
}

Plain_file::~Plain_file()
{
    close();
}

std::int32_t Plain_file::read(void* buffer, std::int32_t count)
{
    if (!file_.is_open() || file_.eof() || count <= 0)
        return 0;
    file_.read(static_cast<char*>(buffer), count);
    return static_cast<std::int32_t>(file_.gcount());
}

void Plain_file::seek(std::int64_t position)
{
    if (!file_.is_open())
        return;
    file_.clear();
    file_.seekg(position);
}

std::int64_t Plain_file::tell()
{
    if (!file_.is_open())
        return -1;
    // Asked of the buffer: the stream itself answers -1 once a read has
    // reached the end, although its position is still known.
    return static_cast<std::int64_t>(file_.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in));
}

void Plain_file::close()
{
    if (file_.is_open())
        file_.close();
}

bool Plain_file::is_open() const
{
    return file_.is_open();
}

bool Plain_file::at_end()
{
    return !file_.is_open() || file_.eof();
}

std::int64_t Plain_file::size()
{
    if (!file_.is_open())
        return -1;
    std::filebuf& buffer = *file_.rdbuf();
    const auto here = buffer.pubseekoff(0, std::ios::cur, std::ios::in);
    const auto end = buffer.pubseekoff(0, std::ios::end, std::ios::in);
    buffer.pubseekpos(here, std::ios::in);
    return static_cast<std::int64_t>(end);
}

} // namespace Vexa_runtimecore::Geocoding
