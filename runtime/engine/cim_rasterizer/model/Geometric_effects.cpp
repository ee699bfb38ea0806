/*
 * Keeps the ordered effect list: access and removal by index go through shared checked helpers
 * with one message, and copying is deep.
 */
#include "cim_rasterizer/model/Geometric_effects.h"

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/indexed_list.h"

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

constexpr const char* index_message = "geometric effect index out of range";

} // namespace

const std::shared_ptr<Geometric_effect>& Geometric_effects::get(std::size_t index) const
{
    return checked_at(effects_, index, index_message);
}

void Geometric_effects::remove(std::size_t index)
{
    checked_erase(effects_, index, index_message);
}

void Geometric_effects::assign_clones_of(const Geometric_effects& other)
{
    // The clones are built aside and swapped in last, so an exception while cloning leaves this
    // list as it was.
    std::vector<std::shared_ptr<Geometric_effect>> clones;
    clones.reserve(other.effects_.size());
    for (const auto& effect : other.effects_)
        clones.push_back(shared_clone_of(effect));
    effects_ = std::move(clones);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
