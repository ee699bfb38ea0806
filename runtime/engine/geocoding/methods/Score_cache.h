#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// The most recently scored text pairs, most recent first; a lookup makes its
// pair the most recent, and a full cache overwrites the least recent one.
class Score_cache
{
public:
    static constexpr std::size_t capacity = 100; // below 256: slots are bytes

    std::optional<double> find(std::u16string_view first, std::u16string_view second)
    {
        return find(pair_key(first, second), first, second);
    }
    void store(std::u16string_view first, std::u16string_view second, double score)
    {
        store(pair_key(first, second), first, second, score);
    }
    // With the pair's key made once for a lookup and the store after it.
    static std::uint64_t pair_key(std::u16string_view first, std::u16string_view second);
    std::optional<double> find(std::uint64_t key, std::u16string_view first, std::u16string_view second);
    void store(std::uint64_t key, std::u16string_view first, std::u16string_view second, double score);
    void clear()
    {
        entries_.clear();
        order_.clear();
    }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry
    {
        std::uint64_t key = 0; // pair_key of the texts: most misses end there
        std::u16string first;
        std::u16string second;
        double score = 0.0;
    };
    std::vector<Entry> entries_;
    // Slots of entries_, most recent first: moving a pair to the front moves
    // one small index, never the texts.
    std::vector<std::uint8_t> order_;
};

} // namespace Vexa_runtimecore::Geocoding
