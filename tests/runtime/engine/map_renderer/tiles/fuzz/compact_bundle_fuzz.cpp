// Fuzz entry: a compact bundle and its index are outside input. The input
// is a 4-byte little-endian length n, n bytes of ".bundle" and the rest as
// ".bundlx". Locating the bundle and reading its tiles never reads outside
// either file, and a tile read is never longer than the bundle.

#include "map_renderer/tiles/Bundle_locator.h"

#include "common/streams/Memory_stream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Vexa_runtimecore;

class Memory_provider : public Map_renderer::Stream_provider
{
public:
    Memory_provider(std::vector<std::uint8_t> bundle, std::vector<std::uint8_t> index)
        : Stream_provider("")
        , m_bundle(std::move(bundle))
        , m_index(std::move(index))
    { }

    bool exists(const std::string& name) override { return file(name) != nullptr; }
    std::unique_ptr<Common::Stream> open(const std::string& name) override
    {
        auto* bytes = file(name);
        if (bytes == nullptr)
            return nullptr;
        const auto size = static_cast<std::int32_t>(bytes->size());
        return std::make_unique<Common::Memory_stream>(bytes->data(), size, size, false);
    }
    bool read_all(std::vector<std::uint8_t>& bytes, const std::string& name) override
    {
        const auto stream = open(name);
        return stream && Map_renderer::read_whole_stream(*stream, bytes);
    }

    std::size_t bundle_size() const { return m_bundle.size(); }

private:
    std::vector<std::uint8_t>* file(const std::string& name)
    {
        if (name.size() > 7 && name.compare(name.size() - 7, 7, ".bundle") == 0)
            return &m_bundle;
        if (name.size() > 7 && name.compare(name.size() - 7, 7, ".bundlx") == 0)
            return &m_index;
        return nullptr;
    }

    std::vector<std::uint8_t> m_bundle;
    std::vector<std::uint8_t> m_index;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const std::size_t split = std::min<std::size_t>(
        size - 4, static_cast<std::size_t>(data[0] | data[1] << 8 | data[2] << 16 | std::uint32_t(data[3]) << 24));
    auto provider = std::make_shared<Memory_provider>(std::vector<std::uint8_t>(data + 4, data + 4 + split),
        std::vector<std::uint8_t>(data + 4 + split, data + size));
    Map_renderer::Bundle_locator locator(provider, 128);
    if (!locator.locate(1, 0, 0))
        return 0;
    std::vector<std::uint8_t> tile;
    for (std::int32_t column = 0; column < 128; column += 3) {
        for (std::int32_t row = 0; row < 128; row += 5) {
            if (locator.bundle().read_tile(tile, locator.tile_number(row, column))
                && tile.size() > provider->bundle_size())
                __builtin_trap();
        }
    }
    return 0;
}
