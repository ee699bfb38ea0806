#include "geocoding/methods/Score_cache.h"

#include <algorithm>

namespace Vexa_runtimecore::Geocoding {

std::optional<double> Score_cache::find(std::u16string_view first, std::u16string_view second)
{
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        if (entry->first == first && entry->second == second) {
            std::rotate(entries_.begin(), entry, entry + 1);
            return entries_.front().score;
        }
    }
    return std::nullopt;
}

void Score_cache::store(std::u16string_view first, std::u16string_view second, double score)
{
    if (entries_.size() < capacity)
        entries_.emplace_back();
    Entry& slot = entries_.back();
    slot.first.assign(first);
    slot.second.assign(second);
    slot.score = score;
    std::rotate(entries_.begin(), entries_.end() - 1, entries_.end());
}

} // namespace Vexa_runtimecore::Geocoding
