/*
 * Turns one record field into a candidate's numeric value, passing the text through the
 * replacement table before parsing it.
 */
#include "geocoding/search/Field_value_table.h"

#include "geocoding/common/Candidate.h"
#include "geocoding/common/Database_record.h"
#include "geocoding/common/wide_number_text.h"

#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

void Field_value_table::apply(const std::shared_ptr<Database_record>& record, Candidate& candidate) const
{
    double value = 0.0;
    std::u16string text;
    if (record && field_index != -1 && record->get_field_text(field_index, text)) {
        // Replacement happens once; its result is not looked up again. An entry may map to an
        // empty text, which then gives 0.0.
        if (auto replaced = replacements.find(text); replaced != replacements.end())
            text = replaced->second;
        if (!text.empty()) {
            try {
                value = wide_text_to_double(text);
            } catch (const std::invalid_argument&) {
            } catch (const std::out_of_range&) { }
        }
    }
    // Runs on the fallback paths too, overwriting the candidate's earlier value.
    candidate.set_numeric_value(value);
}

} // namespace Vexa_runtimecore::Geocoding
