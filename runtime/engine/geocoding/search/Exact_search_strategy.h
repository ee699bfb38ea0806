#pragma once

#include "geocoding/search/Search_strategy.h"

namespace Vexa_runtimecore::Geocoding {

// Case-insensitive exact matching: no errors, no edits, no end characters.
class Exact_search_strategy : public Search_strategy
{
public:
    // The upper- and lower-case forms of key[position] (one when equal).
    void transitions(std::u16string_view key, std::uint32_t position, Transition_set& out) override;
    std::uint32_t allowed_errors(std::uint32_t) const override { return 0; }
    const std::u16string& end_characters() const override { return none_; }
    double substitution_cost(char16_t, char16_t) const override { return 1.0; }
    double indel_cost(char16_t) const override { return 1.0; }
    double doubled_letter_cost(char16_t) const override { return 1.0; }
    void set_edits_enabled(bool) override { }
    void set_level(double, bool* changed) override
    {
        if (changed)
            *changed = false;
    }

private:
    std::u16string none_;
};

// The one or two case forms of c, ascending.
std::u16string case_forms(char16_t c);

} // namespace Vexa_runtimecore::Geocoding
