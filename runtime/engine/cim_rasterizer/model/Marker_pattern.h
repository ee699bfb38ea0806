/*
 * Declares the fill pattern that repeats a symbol at the positions of a placement. Both parts are
 * shared with whoever set them and are null until then; only copy_to separates them by cloning.
 */
#pragma once

#include "cim_rasterizer/model/Pattern.h"

#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

class Marker_placement;
class Symbol;

// A point symbol repeated inside the area where its placement says.
class Marker_pattern : public Pattern
{
public:
    std::unique_ptr<Pattern> new_instance() const override { return std::make_unique<Marker_pattern>(); }
    std::shared_ptr<Pattern> new_shared_instance() const override { return std::make_shared<Marker_pattern>(); }
    // Throws "not a marker pattern".
    void copy_to(Pattern& target) const override;
    int pattern_type() const override { return marker; }

    const std::shared_ptr<Symbol>& get_symbol() const { return symbol_; }
    // Passing null removes the symbol, and get_symbol then returns null.
    void set_symbol(std::shared_ptr<Symbol> symbol) { symbol_ = std::move(symbol); }
    const std::shared_ptr<Marker_placement>& get_marker_placement() const { return marker_placement_; }
    void set_marker_placement(std::shared_ptr<Marker_placement> placement) { marker_placement_ = std::move(placement); }

private:
    // Either part can be missing, so code that reads them has to check for null.
    std::shared_ptr<Symbol> symbol_;
    std::shared_ptr<Marker_placement> marker_placement_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
