/*
 * Stores the fields of a label class and maps them to and from the service's member names. Both
 * directions share the key constants below, so a member is read under the name it was written
 * with. The placement passes through the text table of LabelPlacement, and the symbol through its
 * own JSON.
 */
#include "features/Labeling_info_impl.h"

#include "features/json_text.h"
#include "features/symbol_from_json.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "vocabulary/latin1_literal.h"

namespace VexaRuntimeQt {

namespace {

constexpr QLatin1String placement_key { "labelPlacement"_latin1 };
constexpr QLatin1String expression_key { "labelExpression"_latin1 };
constexpr QLatin1String coded_values_key { "useCodedValues"_latin1 };
constexpr QLatin1String symbol_key { "symbol"_latin1 };
constexpr QLatin1String min_scale_key { "minScale"_latin1 };
constexpr QLatin1String max_scale_key { "maxScale"_latin1 };
constexpr QLatin1String where_key { "where"_latin1 };

} // namespace

Labeling_info_impl::Labeling_info_impl(QObject* parent)
    : Object_impl(parent)
{ }

Labeling_info_impl::~Labeling_info_impl() = default;

Labeling_info_impl* Labeling_info_impl::clone() const
{
    // The fields are copied one by one, so a new field has to be added here as well as in both map
    // functions, or clones silently lose it.
    auto* copy = new Labeling_info_impl();
    copy->label_placement = label_placement;
    copy->label_expression = label_expression;
    copy->use_coded_values = use_coded_values;
    copy->symbol = symbol;
    copy->min_scale = min_scale;
    copy->max_scale = max_scale;
    copy->where = where;
    return copy;
}

QVariantMap Labeling_info_impl::to_variant_map() const
{
    // The symbol's JSON is parsed back into a map so that it nests as an object; inserting the
    // text itself would make the member a string.
    QVariantMap symbol_object;
    json_to_variant_map(symbol_object, symbol.toJson());
    return {
        { placement_key, label_placement_text(label_placement) },
        { expression_key, json_text(label_expression) },
        { coded_values_key, use_coded_values },
        { symbol_key, symbol_object },
        { min_scale_key, min_scale },
        { max_scale_key, max_scale },
        { where_key, json_text(where) },
    };
}

void Labeling_info_impl::read_variant_map(const QVariantMap& members)
{
    // An absent key gives 25 directly, and a present but unmatched text gives 25 through the
    // lookup.
    label_placement = members.contains(placement_key)
        ? label_placement_from_text(members.value(placement_key).toString())
        : int(LabelPlacementUnknown);
    label_expression = members.value(expression_key).toString();
    // QVariant converts more than booleans: the number 0 and the texts "false" and "0" read as
    // false, other non-empty text as true.
    use_coded_values = members.value(coded_values_key).toBool();
    // Reverses the writing step by turning the nested map into text again. A member that is absent
    // or no object is passed on as the JSON of an empty map.
    symbol = symbol_from_json(variant_map_to_json(members.value(symbol_key).toMap()));
    min_scale = members.value(min_scale_key).toDouble();
    max_scale = members.value(max_scale_key).toDouble();
    where = members.value(where_key).toString();
}

} // namespace VexaRuntimeQt
