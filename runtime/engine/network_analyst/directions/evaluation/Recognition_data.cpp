/*
 * Builds the lookup from names to evaluator indexes once, then serves lookups from it. Only a
 * pointer to the evaluator list is kept, so the indexes hold as long as the list's order does.
 */
#include "network_analyst/directions/evaluation/Evaluator_base.h"

#include "common/errors/Common_exceptions.h"

#include <algorithm>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

Recognition_data::Recognition_data(const Evaluator_list& evaluators, const std::vector<std::string>& name_fields,
    const std::vector<std::string>& restriction_names)
    : evaluators_(&evaluators)
    , name_field_indexes_(name_fields.size(), 0)
    , restriction_indexes_(restriction_names.size(), 0)
{
    for (std::size_t i = 0; i < evaluators.size(); ++i) {
        if (!evaluators[i])
            continue;
        const std::string& name = evaluators[i]->name();
        const auto index = static_cast<std::int32_t>(i);
        index_by_name_[name] = index;
        const auto field = std::find(name_fields.begin(), name_fields.end(), name);
        // A name found among the name fields is not looked for among the restrictions. For a
        // repeated field name only the first position is filled.
        if (field != name_fields.end()) {
            name_field_indexes_[static_cast<std::size_t>(field - name_fields.begin())] = index;
            continue;
        }
        for (std::size_t r = 0; r < restriction_names.size(); ++r)
            if (restriction_names[r] == name)
                restriction_indexes_[r] = index;
    }
    // Slot 0 is RECORDS_COUNT, never a name field: 0 marks a field no
    // evaluator answers.
    name_field_indexes_.erase(
        std::remove(name_field_indexes_.begin(), name_field_indexes_.end(), 0), name_field_indexes_.end());
}

std::int32_t Recognition_data::index_of(const std::string& name) const
{
    const auto found = index_by_name_.find(name);
    return found == index_by_name_.end() ? -1 : found->second;
}

Recognition_data::Evaluator_base& Recognition_data::at(std::int32_t index) const
{
    // The negative test must precede the cast to an unsigned type. It also catches the -1 that
    // index_of returns for an unknown name.
    if (index < 0 || static_cast<std::size_t>(index) >= evaluators_->size()
        || !(*evaluators_)[static_cast<std::size_t>(index)])
        throw Common::Out_of_range_exception("No evaluator at index " + std::to_string(index) + ".");
    return *(*evaluators_)[static_cast<std::size_t>(index)];
}

} // namespace Vexa_runtimecore::Network_analyst
