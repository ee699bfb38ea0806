/*
 * Holds the filter of one layer in a private record and converts it to and from JSON. Writing
 * hands the whole object to layer_query_form, while fromJson reads the members straight into the
 * record. One table ties the option codes to their texts, for reading and for queryOptionToString.
 */
#include "features/LayerQuery.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "features/layer_query_form.h"
#include "vocabulary/value_text_table.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

constexpr Value_text query_option_texts[] = {
    { QueryOptionUseFilter, "useFilter" },
    { QueryOptionNone, "none" },
    { QueryOptionAll, "all" },
};

} // namespace

// The header only declares this type, so the constructors and the destructor, which need it
// complete for the unique_ptr, are defined below it.
struct LayerQuery::Record
{
    int layer_id = -1;
    QString where;
    bool use_geometry = false;
    bool include_related = false;
    // A new query starts with All, but fromJson on an empty object sets None.
    QueryOption query_option = QueryOptionAll;
};

LayerQuery::LayerQuery()
    : m_record(std::make_unique<Record>())
{ }

// Copies the record's contents into a new record. As the declared copy operations suppress
// implicit moves, std::move on a query copies too, and m_record is never left null.
LayerQuery::LayerQuery(const LayerQuery& other)
    : m_record(std::make_unique<Record>(*other.m_record))
{ }

// Assigns into the existing record and keeps its allocation; self-assignment just copies the
// fields onto themselves.
LayerQuery& LayerQuery::operator=(const LayerQuery& other)
{
    *m_record = *other.m_record;
    return *this;
}

LayerQuery::~LayerQuery() = default;

int LayerQuery::layerId() const
{
    return m_record->layer_id;
}

void LayerQuery::setLayerId(int id)
{
    m_record->layer_id = id;
}

QueryOption LayerQuery::queryOption() const
{
    return m_record->query_option;
}

void LayerQuery::setQueryOption(QueryOption option)
{
    m_record->query_option = option;
}

QString LayerQuery::where() const
{
    return m_record->where;
}

void LayerQuery::setWhere(const QString& where)
{
    m_record->where = where;
}

bool LayerQuery::useGeometry() const
{
    return m_record->use_geometry;
}

void LayerQuery::setUseGeometry(bool use)
{
    m_record->use_geometry = use;
}

bool LayerQuery::includeRelated() const
{
    return m_record->include_related;
}

void LayerQuery::setIncludeRelated(bool include)
{
    m_record->include_related = include;
}

QString LayerQuery::toJson() const
{
    return variant_map_to_json(layer_query_form(*this));
}

void LayerQuery::fromJson(const QString& json)
{
    QVariantMap query;
    json_to_variant_map(query, json);
    const QString option = query.value(layer_query_key::query_option).toString();
    m_record->query_option = static_cast<QueryOption>(value_of(query_option_texts, option, QueryOptionNone));
    // The flags keep their old values when absent, the where clause does not: reading
    // {"queryOption":"all"} into a query with useGeometry true and where "A=1" leaves the flag
    // true and the clause empty.
    if (query.contains(layer_query_key::include_related))
        m_record->include_related = query.value(layer_query_key::include_related).toBool();
    if (query.contains(layer_query_key::use_geometry))
        m_record->use_geometry = query.value(layer_query_key::use_geometry).toBool();
    m_record->where = query.value(layer_query_key::where).toString();
}

QString LayerQuery::queryOptionToString(QueryOption option)
{
    return text_of(query_option_texts, option);
}

} // namespace VexaRuntimeQt
