/*
 * Creates the default geographic reference by parsing a fixed well-known text, so it takes the
 * same path as a reference read from any other WKT.
 */
#include "geometry/spatial_reference/make_wgs84_spatial_reference.h"

#include "geometry/spatial_reference/Spatial_reference.h"

namespace Vexa_runtimecore::Geometry {

void make_wgs84_spatial_reference(std::shared_ptr<Spatial_reference>& spatial_reference)
{
    static constexpr const char* wgs84_text
        = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
          "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433],AUTHORITY[\"EPSG\",4326]]";
    spatial_reference = Spatial_reference::create_from_wkt(wgs84_text);
}

} // namespace Vexa_runtimecore::Geometry
