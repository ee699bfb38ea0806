#pragma once

#include "map_renderer/features/Data_source.h"

namespace Vexa_runtimecore::Map_renderer {

// A source whose table has a geometry field: its geometry type, spatial
// reference and, in a sync replica, the extent edits must stay within.
class Feature_cache::Feature_source : public Feature_cache::Data_source
{
public:
    using Data_source::Data_source;

    // "geometryType" and the extent's spatial reference of the layer JSON
    // first (a spatial reference stored before keeps its place), then the
    // table; an opened source takes the replica's geometry as its extent.
    void initialize(const std::shared_ptr<Geodatabase::Database>& database, std::shared_ptr<Service_info> info,
        bool create) override;

    void set_spatial_reference(std::shared_ptr<Geometry::Spatial_reference> reference)
    {
        spatial_reference_ = std::move(reference);
    }
    const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference() const { return spatial_reference_; }
    std::int32_t geometry_type() const { return geometry_type_; }
    const std::shared_ptr<Geometry::Geometry>& replica_extent() const { return replica_extent_; }
    const Geometry::Envelope& extent() const { return extent_; }

protected:
    Geometry::Envelope checked_envelope(const Geodatabase::Row_values& row, const char* message) const override;
    void add_geometry(const Common::JSON_object& feature, Geodatabase::Row_values& row) const override;
    void check_spatial_reference(const Common::JSON_object& reference) const override;

private:
    std::shared_ptr<Geometry::Spatial_reference> spatial_reference_;
    std::int32_t geometry_type_ = 0;
    std::shared_ptr<Geometry::Geometry> replica_extent_;
    Geometry::Envelope extent_;
};

} // namespace Vexa_runtimecore::Map_renderer
