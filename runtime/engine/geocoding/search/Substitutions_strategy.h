#pragma once

#include "geocoding/search/Search_strategy.h"
#include "geocoding/search/character_classes.h"

namespace Vexa_runtimecore::Geocoding {

// Matches the left sides of a strategy's multi-character substitutions
// against a query: the first character by case, later ones by the owning
// strategy's spelling classes; no errors, no edits.
class Substitutions_strategy : public Search_strategy
{
public:
    // `classes` belongs to the owning strategy and outlives this one.
    Substitutions_strategy(const Character_classes& classes, std::u16string end_chars)
        : classes_(classes)
        , end_chars_(std::move(end_chars))
    { }

    void transitions(std::u16string_view key, std::uint32_t position, Transition_set& out) override;
    std::uint32_t allowed_errors(std::uint32_t) const override { return 0; }
    const std::u16string& end_characters() const override { return end_chars_; }
    double substitution_cost(char16_t, char16_t) const override { return 1.0; }
    double indel_cost(char16_t) const override { return 1.0; }
    double doubled_letter_cost(char16_t) const override { return 1.0; }
    void set_edits_enabled(bool) override { }
    void set_level(double, bool*) override { }

private:
    const Character_classes& classes_;
    std::u16string end_chars_;
};

} // namespace Vexa_runtimecore::Geocoding
