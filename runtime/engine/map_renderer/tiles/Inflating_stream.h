#pragma once

#include "common/streams/Stream.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// The raw deflate data of a source stream, inflated while it is read, up to
// the size the archive declares: data that inflates to less ends the stream
// early, data beyond the size is never delivered. Memory stays two small
// buffers whatever the entry's size. A seek backwards inflates again from
// the start. Read-only.
class Inflating_stream : public Common::Stream
{
public:
    Inflating_stream(std::unique_ptr<Common::Stream> source, std::int64_t size);
    ~Inflating_stream() override;

    bool is_writable() const override { return false; }
    std::int64_t seek(std::int64_t offset, int origin) override;
    std::int64_t position() const override { return m_position; }
    std::int64_t size() const override { return m_size; }
    std::int32_t read(void* buffer, std::int32_t length) override;
    bool write(const void*, std::int32_t) override { return false; }

private:
    struct Inflater;

    bool restart();

    std::unique_ptr<Common::Stream> m_source;
    std::unique_ptr<Inflater> m_inflater;
    std::vector<std::uint8_t> m_input;
    std::int64_t m_size;
    std::int64_t m_position = 0;
    bool m_failed = false; // damaged data or the end of it: nothing more to read
};

} // namespace Vexa_runtimecore::Map_renderer
