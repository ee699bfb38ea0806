/*
 * Forwards the public query interface to a Query_impl that each object owns alone. Plain values
 * are assigned straight to its fields, while the layer info, the time extent and the order go
 * through its methods, which keep ownership and the order's error state in step. Output takes one
 * path: toParameterMap() and toJson() both start from the same map, built anew on each call. The
 * accessors use the pointer without a check, relying on the constructors having filled it.
 */
#include "features/Query.h"

#include "core/variant_to_json.h"
#include "features/Query_impl.h"

namespace VexaRuntimeQt {

Query::Query()
    : m_impl(std::make_unique<Query_impl>())
{ }

// clone() returns a raw pointer that the caller must own; the unique_ptr takes it over here.
Query::Query(const Query& other)
    : m_impl(other.m_impl->clone())
{ }

Query& Query::operator=(const Query& other)
{
    // Without this test, assigning a query to itself would swap its objects for clones, and
    // pointers handed out earlier by dynamicLayerInfo() or timeExtent() could dangle. In a real
    // assignment the clone is finished before reset() deletes the old data.
    if (this != &other)
        m_impl.reset(other.m_impl->clone());
    return *this;
}

// Defined here because the header only forward-declares Query_impl, and the unique_ptr needs the
// complete type to delete it.
Query::~Query() = default;

QString Query::text() const
{
    return m_impl->text;
}

void Query::setText(const QString& text)
{
    m_impl->text = text;
}

QString Query::where() const
{
    return m_impl->where;
}

void Query::setWhere(const QString& where)
{
    m_impl->where = where;
}

Geometry Query::geometry() const
{
    return m_impl->geometry;
}

void Query::setGeometry(const Geometry& geometry)
{
    m_impl->geometry = geometry;
}

SpatialRelationship Query::spatialRelationship() const
{
    return static_cast<SpatialRelationship>(m_impl->spatial_relationship);
}

void Query::setSpatialRelationship(SpatialRelationship relationship)
{
    // Stored whether or not a geometry is set, but written to the parameters only beside a
    // geometry that is not empty.
    m_impl->spatial_relationship = relationship;
}

QString Query::spatialRelationshipString() const
{
    return spatialRelationshipToString(m_impl->spatial_relationship);
}

SpatialReference Query::outSpatialReference() const
{
    return m_impl->out_spatial_reference;
}

void Query::setOutSpatialReference(const SpatialReference& spatialReference)
{
    m_impl->out_spatial_reference = spatialReference;
}

bool Query::returnGeometry() const
{
    return m_impl->return_geometry;
}

void Query::setReturnGeometry(bool returnGeometry)
{
    m_impl->return_geometry = returnGeometry;
}

QStringList Query::outFields() const
{
    return m_impl->out_fields;
}

void Query::setOutFields(const QStringList& fields)
{
    m_impl->out_fields = fields;
}

QList<qint64> Query::objectIds() const
{
    return m_impl->object_ids;
}

void Query::setObjectIds(const QList<qint64>& ids)
{
    m_impl->object_ids = ids;
}

bool Query::returnIdsOnly() const
{
    return m_impl->return_ids_only;
}

void Query::setReturnIdsOnly(bool returnIdsOnly)
{
    m_impl->return_ids_only = returnIdsOnly;
}

double Query::maxAllowableOffset() const
{
    return m_impl->max_allowable_offset;
}

void Query::setMaxAllowableOffset(double offset)
{
    m_impl->max_allowable_offset = offset;
}

int Query::maxFeatures() const
{
    return m_impl->max_features;
}

void Query::setMaxFeatures(int count)
{
    // Neither the parameter map nor setJson() touches this value: it survives a copy of the query,
    // but not a trip through JSON into another query.
    m_impl->max_features = count;
}

bool Query::returnZ() const
{
    return m_impl->return_z;
}

void Query::setReturnZ(bool returnZ)
{
    m_impl->return_z = returnZ;
}

bool Query::returnM() const
{
    return m_impl->return_m;
}

void Query::setReturnM(bool returnM)
{
    m_impl->return_m = returnM;
}

DynamicLayerInfo* Query::dynamicLayerInfo() const
{
    return m_impl->dynamic_layer_info();
}

void Query::setDynamicLayerInfo(DynamicLayerInfo* info)
{
    // May delete the info held until now, if this query made it; a pointer obtained earlier from
    // dynamicLayerInfo() is then no longer valid.
    m_impl->set_dynamic_layer_info(info);
}

TimeExtent* Query::timeExtent() const
{
    return m_impl->time_extent();
}

void Query::setTimeExtent(TimeExtent* extent)
{
    m_impl->set_time_extent(extent);
}

QList<OutStatistics> Query::outStatistics() const
{
    return m_impl->out_statistics;
}

void Query::setOutStatistics(const QList<OutStatistics>& statistics)
{
    m_impl->out_statistics = statistics;
}

QStringList Query::groupByFieldsForStatistics() const
{
    return m_impl->group_by_fields_for_statistics;
}

void Query::setGroupByFieldsForStatistics(const QStringList& fields)
{
    m_impl->group_by_fields_for_statistics = fields;
}

QList<OrderByField> Query::orderByFields() const
{
    return m_impl->order_by_fields;
}

void Query::setOrderByFields(const QList<OrderByField>& fields)
{
    // Goes through the implementation so that an order member kept from a failed read is dropped
    // together with its error.
    m_impl->set_order_by_fields(fields);
}

void Query::setOrderByFieldsFromJson(const QVariant& member)
{
    m_impl->read_order_by_fields(member);
}

QString Query::orderByFieldsError() const
{
    return m_impl->order_by_fields_error;
}

bool Query::returnDistinctValues() const
{
    return m_impl->return_distinct_values;
}

void Query::setReturnDistinctValues(bool returnDistinctValues)
{
    m_impl->return_distinct_values = returnDistinctValues;
}

bool Query::returnCountOnly() const
{
    return m_impl->return_count_only;
}

void Query::setReturnCountOnly(bool returnCountOnly)
{
    m_impl->return_count_only = returnCountOnly;
}

int Query::geometryPrecision() const
{
    return m_impl->geometry_precision;
}

void Query::setGeometryPrecision(int precision)
{
    // Only -1 keeps the precision out of the parameters; 0 is sent.
    m_impl->geometry_precision = precision;
}

QString Query::geodatabaseVersion() const
{
    return m_impl->geodatabase_version;
}

void Query::setGeodatabaseVersion(const QString& version)
{
    m_impl->geodatabase_version = version;
}

QVariantMap Query::toParameterMap() const
{
    return m_impl->to_parameter_map();
}

QString Query::toJson() const
{
    return variant_map_to_json(m_impl->to_parameter_map());
}

void Query::setJson(const QString& json)
{
    // Updates the query in place. Layer info or a time extent in the text replaces the one held,
    // which is deleted if this query owns it, so fetch those pointers again afterwards.
    m_impl->read_json(json);
}

} // namespace VexaRuntimeQt
