/*
 * Presents raw deflate data from a source stream as a readable, seekable stream of a size given in
 * advance. read() refills the input buffer from the source and inflates into the caller's buffer,
 * and m_position counts the bytes delivered. Input left over in the buffer carries over to the
 * next read, so nothing else may move the source in between. seek() is built on read() and, for
 * going back, on restart().
 */
#include "map_renderer/tiles/Inflating_stream.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr std::size_t input_buffer_size = 16 * 1024;

} // namespace

struct Inflating_stream::Inflater
{
    z_stream stream {};
    bool initialised = false;

    ~Inflater()
    {
        if (initialised)
            inflateEnd(&stream);
    }
};

Inflating_stream::Inflating_stream(std::unique_ptr<Common::Stream> source, std::int64_t size)
    : m_source(std::move(source))
    , m_inflater(std::make_unique<Inflater>())
    , m_input(input_buffer_size)
    , m_size(std::max<std::int64_t>(size, 0))
{
    // Negative window bits: zip entries hold raw deflate data, no zlib header.
    m_inflater->initialised = inflateInit2(&m_inflater->stream, -MAX_WBITS) == Z_OK;
    // A stream that cannot work is marked failed from the start, so read() returns 0.
    m_failed = !m_inflater->initialised || !m_source;
}

// Defined here because destroying the Inflater needs its complete type.
Inflating_stream::~Inflating_stream() = default;

bool Inflating_stream::restart()
{
    if (!m_inflater->initialised || !m_source || m_source->seek(0, 0) != 0)
        return false;
    inflateReset(&m_inflater->stream);
    // Compressed bytes still in the buffer belong to the old position and must not reach the reset
    // inflater.
    m_inflater->stream.avail_in = 0;
    m_position = 0;
    m_failed = false;
    return true;
}

std::int32_t Inflating_stream::read(void* buffer, std::int32_t length)
{
    if (m_failed || length <= 0 || m_position >= m_size)
        return 0;
    z_stream& z = m_inflater->stream;
    // Never asks for more than the stated size: at 9000 of 10000, a request for 4096 becomes 1000.
    const auto wanted = static_cast<uInt>(std::min<std::int64_t>(length, m_size - m_position));
    z.next_out = static_cast<Bytef*>(buffer);
    z.avail_out = wanted;
    while (z.avail_out > 0) {
        if (z.avail_in == 0) {
            const std::int32_t got = m_source->read(m_input.data(), static_cast<std::int32_t>(m_input.size()));
            if (got <= 0) {
                m_failed = true;
                break;
            }
            z.next_in = m_input.data();
            z.avail_in = static_cast<uInt>(got);
        }
        const int result = inflate(&z, Z_NO_FLUSH);
        // A buffer error with input left means no progress is possible.
        if (result == Z_STREAM_END || (result != Z_OK && !(result == Z_BUF_ERROR && z.avail_in == 0))) {
            // The end of the deflate data also sets the flag, as no output can follow. Bytes
            // already produced still count below, and restart() clears the flag.
            m_failed = true;
            break;
        }
    }
    const auto delivered = static_cast<std::int32_t>(wanted - z.avail_out);
    m_position += delivered;
    return delivered;
}

std::int64_t Inflating_stream::seek(std::int64_t offset, int origin)
{
    std::int64_t target;
    switch (origin) {
    case 0:
        target = offset;
        break;
    case 1:
        target = m_position + offset;
        break;
    case 2:
        target = m_size - offset;
        break;
    default:
        return -1;
    }
    if (target < 0 || target > m_size)
        return -1;
    // Deflate data can only be read forwards, so going back means starting over: from 10000 to
    // 9000 inflates 9000 bytes again, thrown away in steps of 4096, 4096 and 808.
    if (target < m_position && !restart())
        return -1;
    std::array<std::uint8_t, 4096> skipped;
    while (m_position < target) {
        const auto step = static_cast<std::int32_t>(std::min<std::int64_t>(skipped.size(), target - m_position));
        if (read(skipped.data(), step) != step)
            return -1;
    }
    return m_position;
}

} // namespace Vexa_runtimecore::Map_renderer
