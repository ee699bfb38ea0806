#pragma once

#include "geometry/base/Envelope_2D.h"
#include "map_renderer/grids/Zone_polygon.h"

#include <cstdint>
#include <map>

namespace Vexa_runtimecore::Map_renderer {

class Projection_cache;

// The UTM zone model between 80°S and 84°N: which designations exist, which
// an area touches, their neighbours, and their outlines in the map, each
// built once and kept for the life of the model (a model serves one map
// spatial reference). One process-wide mutex guards the outline caches of
// all models.
class UTM_grid
{
public:
    UTM_grid() = default;
    UTM_grid(const UTM_grid&) = delete;
    UTM_grid& operator=(const UTM_grid&) = delete;
    virtual ~UTM_grid() = default;

    // The zones and bands the lon/lat extent touches, widened for the
    // Norway and Svalbard cells. False for a non-finite extent.
    virtual bool get_zone_range(double west, double south, double east, double north, int& zone_min, int& zone_max,
        char& band_min, char& band_max) const;
    // Whether bands band_from..band_to of the zone may be drawn as one
    // outline.
    virtual bool is_column_mergeable(int zone, char band_from, char band_to) const;
    // Whether the designation exists and is not known to be undrawable.
    virtual bool is_valid_zone(int zone, char band) const;
    // True on each side whose neighbour is not valid (the model does not
    // wrap: zone 1 has no west and zone 60 no east neighbour).
    virtual void get_missing_neighbours(int zone, char band, bool& west, bool& south, bool& north, bool& east) const;
    virtual int zone_count() const;

    // The cached outline; the empty outline for an invalid designation. The
    // reference stays valid for the life of the model.
    const Zone_polygon& get_zone_polygon(int zone, char band, Projection_cache& cache);
    // The outline of bands band_from..band_to of one zone without their
    // inner boundaries; false (out untouched) when the column may not merge.
    bool get_column_polygon(int zone, char band_from, char band_to, Projection_cache& cache, Zone_polygon& out);
    // An outline was built for the designation and cannot be drawn.
    bool is_known_empty(int zone, char band) const;

protected:
    // The regular designations: zones 1..60, bands C..X without I and O,
    // and no 32X, 34X, 36X.
    static bool exists_in_utm(int zone, char band);

private:
    std::map<std::int32_t, Zone_polygon> zones_;
};

// The map extent within which the UTM grid exists; empty (no limit) for a
// map that does not pan.
Geometry::Envelope_2D get_utm_valid_extent(Projection_cache& cache);

} // namespace Vexa_runtimecore::Map_renderer
