/*
 * Gives value semantics to the parameters of a related-records query, whose data sits in a
 * separately allocated implementation object. Constructors and assignment make sure that each
 * object has an implementation of its own, which the accessors then use without a check. Setters
 * store what they are given without validating it, so a wrong id or expression is not noticed
 * here. Conversion to and from REST parameters and JSON is left to the implementation.
 */
#include "features/QueryRelatedRecordsParameters.h"

#include "features/Query_related_records_parameters_impl.h"

namespace VexaRuntimeQt {

QueryRelatedRecordsParameters::QueryRelatedRecordsParameters()
    : m_impl(std::make_shared<Query_related_records_parameters_impl>())
{ }

// Clones the data although a shared_ptr could share it: with a shared implementation, a setter
// called on the copy would also change the original.
QueryRelatedRecordsParameters::QueryRelatedRecordsParameters(const QueryRelatedRecordsParameters& other)
    : m_impl(other.m_impl->clone())
{ }

QueryRelatedRecordsParameters& QueryRelatedRecordsParameters::operator=(const QueryRelatedRecordsParameters& other)
{
    // Self-assignment needs no clone. Otherwise the clone is complete before the assignment
    // releases the old data, so a clone that throws leaves this object as it was.
    if (this != &other)
        m_impl = other.m_impl->clone();
    return *this;
}

QueryRelatedRecordsParameters::~QueryRelatedRecordsParameters() = default;

QList<qint64> QueryRelatedRecordsParameters::objectIds() const
{
    return m_impl->object_ids;
}

void QueryRelatedRecordsParameters::setObjectIds(const QList<qint64>& ids)
{
    m_impl->object_ids = ids;
}

int QueryRelatedRecordsParameters::relationshipId() const
{
    return m_impl->relationship_id;
}

void QueryRelatedRecordsParameters::setRelationshipId(int id)
{
    // Stored as given; -1 is the value that stands for no relationship chosen yet.
    m_impl->relationship_id = id;
}

QStringList QueryRelatedRecordsParameters::outFields() const
{
    return m_impl->out_fields;
}

void QueryRelatedRecordsParameters::setOutFields(const QStringList& fields)
{
    m_impl->out_fields = fields;
}

double QueryRelatedRecordsParameters::maxAllowableOffset() const
{
    return m_impl->max_allowable_offset;
}

void QueryRelatedRecordsParameters::setMaxAllowableOffset(double offset)
{
    m_impl->max_allowable_offset = offset;
}

SpatialReference QueryRelatedRecordsParameters::outSpatialReference() const
{
    return m_impl->out_spatial_reference;
}

void QueryRelatedRecordsParameters::setOutSpatialReference(const SpatialReference& spatialReference)
{
    m_impl->out_spatial_reference = spatialReference;
}

bool QueryRelatedRecordsParameters::returnGeometry() const
{
    return m_impl->return_geometry;
}

void QueryRelatedRecordsParameters::setReturnGeometry(bool returnGeometry)
{
    m_impl->return_geometry = returnGeometry;
}

QString QueryRelatedRecordsParameters::definitionExpression() const
{
    return m_impl->definition_expression;
}

void QueryRelatedRecordsParameters::setDefinitionExpression(const QString& expression)
{
    m_impl->definition_expression = expression;
}

bool QueryRelatedRecordsParameters::returnZ() const
{
    return m_impl->return_z;
}

void QueryRelatedRecordsParameters::setReturnZ(bool returnZ)
{
    m_impl->return_z = returnZ;
}

bool QueryRelatedRecordsParameters::returnM() const
{
    return m_impl->return_m;
}

void QueryRelatedRecordsParameters::setReturnM(bool returnM)
{
    m_impl->return_m = returnM;
}

int QueryRelatedRecordsParameters::geometryPrecision() const
{
    return m_impl->geometry_precision;
}

void QueryRelatedRecordsParameters::setGeometryPrecision(int precision)
{
    // -1 keeps the precision out of the request, so setting it again undoes an earlier choice.
    m_impl->geometry_precision = precision;
}

QString QueryRelatedRecordsParameters::geodatabaseVersion() const
{
    return m_impl->geodatabase_version;
}

void QueryRelatedRecordsParameters::setGeodatabaseVersion(const QString& version)
{
    m_impl->geodatabase_version = version;
}

QVariantMap QueryRelatedRecordsParameters::toVariantMap() const
{
    return m_impl->to_rest_parameters();
}

QString QueryRelatedRecordsParameters::toJson() const
{
    return m_impl->to_json();
}

void QueryRelatedRecordsParameters::fromJson(const QString& json)
{
    // Works on the implementation already held, so other objects copied from this one earlier keep
    // their values.
    m_impl->from_json(json);
}

} // namespace VexaRuntimeQt
