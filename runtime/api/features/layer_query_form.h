#pragma once

#include "features/LayerQuery.h"
#include "vocabulary/latin1_literal.h"

#include <QLatin1String>

#include <QVariantMap>

namespace VexaRuntimeQt {

// The keys of a layer query's object.
namespace layer_query_key {

inline constexpr QLatin1String query_option { "queryOption"_latin1 };
inline constexpr QLatin1String include_related { "includeRelated"_latin1 };
inline constexpr QLatin1String use_geometry { "useGeometry"_latin1 };
inline constexpr QLatin1String where { "where"_latin1 };

} // namespace layer_query_key

// The object a layer query stands for in a generate request's
// "layerQueries", as a map the request nests without writing it as text.
QVariantMap layer_query_form(const LayerQuery& query);

} // namespace VexaRuntimeQt
