#pragma once

#include "geocoding/common/Virtual_record_base.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Candidate;
class Database_record;

// Builds a candidate's match address from configured items, each the text of a
// value read from the candidate (or from some of its sub-candidates), joined by
// the items' separators. The formatter is the host of its items' values.
class Candidate_formatter : public Virtual_record_base
{
public:
    // sub_candidate_numbers count from 1; empty reads the candidate itself.
    void add_item(std::unique_ptr<Virtual_value> value, std::u16string separator, std::u16string null_text,
        std::vector<std::uint32_t> sub_candidate_numbers);

    // An item naming a sub-candidate the candidate does not have adds nothing;
    // a text equal to the item's null text (without regard to case) counts as
    // empty. The formatter's record and context are cleared and the
    // candidate's preparer unbound afterwards, also on a failure.
    std::u16string format(Candidate& candidate);
    // Formats and stores the result as the candidate's match address.
    void format_match_address(Candidate& candidate);

private:
    struct Format_item
    {
        std::unique_ptr<Virtual_value> value;
        std::u16string separator;
        std::u16string null_text;
        std::vector<std::uint32_t> sub_candidate_numbers;
    };

    // Points the formatter and the preparer at what the item reads (the
    // candidate's own record when it names no sub-candidate); false when it
    // names a sub-candidate that is not there.
    bool bind_item(const Format_item& item, Candidate& candidate, const std::shared_ptr<Database_record>& own_record);

    std::vector<Format_item> items_;
};

} // namespace Vexa_runtimecore::Geocoding
