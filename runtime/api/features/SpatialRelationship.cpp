#include "features/SpatialRelationship.h"

#include "vocabulary/feature_service_vocabulary.h"

namespace VexaRuntimeQt {

QString spatialRelationshipToString(int relationship)
{
    return spatial_relationship_to_text(relationship);
}

SpatialRelationship spatialRelationshipFromString(const QString& text)
{
    return static_cast<SpatialRelationship>(spatial_relationship_from_text(text));
}

} // namespace VexaRuntimeQt
