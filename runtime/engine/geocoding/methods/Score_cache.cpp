#include "geocoding/methods/Score_cache.h"

#include <algorithm>

namespace Vexa_runtimecore::Geocoding {

std::optional<double> Score_cache::find(std::u16string_view first, std::u16string_view second)
{
    for (auto slot = order_.begin(); slot != order_.end(); ++slot) {
        const Entry& entry = entries_[*slot];
        if (entry.first == first && entry.second == second) {
            std::rotate(order_.begin(), slot, slot + 1);
            return entry.score;
        }
    }
    return std::nullopt;
}

void Score_cache::store(std::u16string_view first, std::u16string_view second, double score)
{
    if (entries_.size() < capacity) {
        order_.push_back(static_cast<std::uint8_t>(entries_.size()));
        entries_.emplace_back();
    }
    // The new slot, or the least recent one, becomes the most recent.
    std::rotate(order_.begin(), order_.end() - 1, order_.end());
    Entry& entry = entries_[order_.front()];
    entry.first.assign(first);
    entry.second.assign(second);
    entry.score = score;
}

} // namespace Vexa_runtimecore::Geocoding
