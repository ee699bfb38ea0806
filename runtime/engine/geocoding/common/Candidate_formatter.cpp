#include "geocoding/common/Candidate_formatter.h"

#include "geocoding/common/Candidate.h"
#include "geocoding/common/Database_record.h"
#include "geocoding/common/Virtual_row.h"
#include "geocoding/common/text_fold.h"

namespace Vexa_runtimecore::Geocoding {

namespace {

// The data layer's rows are records too: the formatter reads a candidate's
// fields through its field provider seen as a record.
std::shared_ptr<Database_record> provider_record(const Candidate& candidate)
{
    return std::dynamic_pointer_cast<Database_record>(candidate.get_field_provider());
}

// Clears what format() pointed at, however it ends.
class Formatting_scope
{
public:
    Formatting_scope(Candidate_formatter& formatter, Candidate& candidate)
        : formatter_(formatter)
        , candidate_(candidate)
    { }
    ~Formatting_scope()
    {
        formatter_.set_record(nullptr);
        formatter_.set_context(nullptr);
        candidate_.unbind_preparer();
    }
    Formatting_scope(const Formatting_scope&) = delete;
    Formatting_scope& operator=(const Formatting_scope&) = delete;

private:
    Candidate_formatter& formatter_;
    Candidate& candidate_;
};

} // namespace

void Candidate_formatter::add_item(std::unique_ptr<Virtual_value> value, std::u16string separator,
    std::u16string null_text, std::vector<std::uint32_t> sub_candidate_numbers)
{
    value->set_host(this);
    items_.push_back(
        { std::move(value), std::move(separator), std::move(null_text), std::move(sub_candidate_numbers) });
}

bool Candidate_formatter::bind_item(
    const Format_item& item, Candidate& candidate, const std::shared_ptr<Database_record>& own_record)
{
    if (item.sub_candidate_numbers.empty()) {
        set_record(own_record);
        set_context(&candidate);
        candidate.bind_preparer();
        return true;
    }
    for (const std::uint32_t number : item.sub_candidate_numbers) {
        if (number == 0 || number > candidate.get_sub_candidate_count())
            return false;
        Candidate& sub_candidate = *candidate.get_sub_candidate(number - 1);
        set_record(provider_record(sub_candidate));
        set_context(&sub_candidate);
        candidate.bind_preparer(sub_candidate.get_record());
    }
    return true;
}

std::u16string Candidate_formatter::format(Candidate& candidate)
{
    const Formatting_scope scope(*this, candidate);
    // One cast for all the items that read the candidate itself: the cast
    // across the provider's bases cost more than reading the item.
    const std::shared_ptr<Database_record> own_record = provider_record(candidate);
    std::u16string result;
    for (const Format_item& item : items_) {
        if (!bind_item(item, candidate, own_record))
            continue;
        Variant value;
        item.value->get_value(value);
        // Most items are texts already: read in place, not copied.
        std::u16string converted;
        const std::u16string* in_place = value.text_if_string();
        if (!in_place) {
            converted = value.to_wstring();
            in_place = &converted;
        }
        const std::u16string& text = *in_place;
        if (text.empty() || (!item.null_text.empty() && equal_ignoring_case(text, item.null_text)))
            continue;
        if (!result.empty())
            result += item.separator;
        result += text;
    }
    return result;
}

void Candidate_formatter::format_match_address(Candidate& candidate)
{
    candidate.set_match_address(format(candidate));
}

} // namespace Vexa_runtimecore::Geocoding
