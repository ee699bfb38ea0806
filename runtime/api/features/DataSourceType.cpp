/*
 * Translates the data source and join type codes to their JSON texts, and join texts back to
 * codes. An unknown code is written as empty text, and an unknown text leaves the caller's value
 * as it was.
 */
#include "features/DataSourceType.h"

#include "vocabulary/latin1_literal.h"

namespace VexaRuntimeQt {

namespace {

constexpr QLatin1String left_inner_join { "vexaLeftInnerJoin"_latin1 };
constexpr QLatin1String left_outer_join { "vexaLeftOuterJoin"_latin1 };

} // namespace

QString data_source_type_name(int type)
{
    switch (type) {
    case DataSourceTypeJoinTable:
        return QStringLiteral("joinTable");
    case DataSourceTypeQueryTable:
        return QStringLiteral("queryTable");
    case DataSourceTypeRaster:
        return QStringLiteral("raster");
    case DataSourceTypeTable:
        return QStringLiteral("table");
    default:
        return QString();
    }
}

QString join_type_name(int join_type)
{
    switch (join_type) {
    case JoinTableDataSourceJoinTypeLeftInner:
        return left_inner_join;
    case JoinTableDataSourceJoinTypeLeftOuter:
        return left_outer_join;
    // join_type_unset (-1) ends here and is written as empty text.
    default:
        return QString();
    }
}

int join_type_from_name(const QString& name, int unchanged)
{
    if (name == left_outer_join)
        return JoinTableDataSourceJoinTypeLeftOuter;
    if (name == left_inner_join)
        return JoinTableDataSourceJoinTypeLeftInner;
    // Passing the current join type keeps it on unknown text; passing join_type_unset makes
    // unknown text read as -1.
    return unchanged;
}

} // namespace VexaRuntimeQt
