#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Cim_rasterizer {

class Geometric_effect;

// The ordered effects of a symbol or of one layer, applied in list order.
class Geometric_effects
{
public:
    std::size_t count() const { return effects_.size(); }
    // Throws std::out_of_range "geometric effect index out of range".
    const std::shared_ptr<Geometric_effect>& get(std::size_t index) const;
    void add(std::shared_ptr<Geometric_effect> effect) { effects_.push_back(std::move(effect)); }
    // Throws like get.
    void remove(std::size_t index);
    // Replaces this list with clones of the other's effects (null stays null).
    void assign_clones_of(const Geometric_effects& other);
    const std::vector<std::shared_ptr<Geometric_effect>>& list() const { return effects_; }

private:
    std::vector<std::shared_ptr<Geometric_effect>> effects_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
