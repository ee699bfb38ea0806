#pragma once

#include <QString>

namespace VexaRuntimeQt {

// The kinds of data behind a dynamic sub-layer.
enum DataSourceType : int {
    DataSourceTypeNoType = 0,
    DataSourceTypeJoinTable = 1,
    DataSourceTypeQueryTable = 2,
    DataSourceTypeRaster = 3,
    DataSourceTypeTable = 4
};

enum JoinTableDataSourceJoinType : int { JoinTableDataSourceJoinTypeLeftInner = 0, JoinTableDataSourceJoinTypeLeftOuter = 1 };

// A join that names neither join type; written as the empty text.
constexpr int join_type_unset = -1;

// The JSON "type" of a kind ("joinTable", "queryTable", "raster", "table");
// empty for any other code.
QString data_source_type_name(int type);
// The JSON "joinType" of a join type ("vexaLeftInnerJoin", "vexaLeftOuterJoin");
// empty for any other value.
QString join_type_name(int join_type);
// The join type the text names, exact and case-sensitive; `unchanged` for
// any other text.
int join_type_from_name(const QString& name, int unchanged);

} // namespace VexaRuntimeQt
