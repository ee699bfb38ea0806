#pragma once

#include "labeling/expressions/Attribute_map.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Labeling {

// Where a where clause's attribute nodes read their values: by name in a
// map, or, for a reader that tests one clause on many features, through the
// map's entries of the clause's fields (in the order of
// Where_clause::fields), which the reader found once and fills per feature.
class Attribute_values
{
public:
    // A field that is none of the clause's fields.
    static constexpr std::size_t no_field = static_cast<std::size_t>(-1);

    explicit Attribute_values(const Attribute_map& map)
        : map_(map)
    { }
    Attribute_values(const Attribute_map& map, const std::vector<const Map_renderer::Variant*>& fields)
        : map_(map)
        , fields_(&fields)
    { }

    // The value of the name, the clause's field number field; a name the
    // map lacks reads as an empty value.
    const Map_renderer::Variant& value(std::size_t field, const std::string& name) const
    {
        if (fields_ != nullptr && field < fields_->size())
            return *(*fields_)[field];
        const auto found = map_.find(name);
        return found == map_.end() ? missing() : found->second;
    }

private:
    static const Map_renderer::Variant& missing()
    {
        static const Map_renderer::Variant empty;
        return empty;
    }

    const Attribute_map& map_;
    const std::vector<const Map_renderer::Variant*>* fields_ = nullptr;
};

} // namespace Vexa_runtimecore::Labeling
