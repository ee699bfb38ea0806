#pragma once

#include "features/Data_source_impl.h"

#include "geometry/SpatialReference.h"

namespace VexaRuntimeQt {

// A query over a workspace registered with the service.
class Query_table_data_source_impl : public Data_source_impl
{
    Q_OBJECT

public:
    explicit Query_table_data_source_impl(QObject* parent = nullptr);
    // Every member; the spatial reference is a value of its own. No Qt parent.
    Query_table_data_source_impl(const Query_table_data_source_impl& other);
    ~Query_table_data_source_impl() override;

    int type() const override;
    Data_source_impl* clone() const override;
    // "geometryType" by its REST name (empty for 0), "spatialReference" as
    // the well-known id (-1 without one), the texts always.
    QVariantMap to_variant_map() const override;
    // "spatialReference" as an object ({"wkid":…} or {"wkt":…}) or as the
    // bare id this class writes (a number or a text of digits; an id below 1
    // gives no reference), so a written document reads back equal.
    void read_variant_map(const QVariantMap& members, int depth) override;

private:
    int m_geometry_type = 0;
    QString m_oid_fields;
    QString m_query;
    SpatialReference m_spatial_reference;
    QString m_workspace_id;
};

} // namespace VexaRuntimeQt
