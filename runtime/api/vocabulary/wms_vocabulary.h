#pragma once

// Codes, protocol words and spatial-reference templates of the WMS layer.

#include "vocabulary/latin1_literal.h"
#include <QLatin1String>
#include <QString>
#include <QStringList>

namespace VexaRuntimeQt {

namespace wms {

inline constexpr QLatin1String geographic_crs_ogc { "CRS:84"_latin1 };
inline constexpr QLatin1String geographic_crs_epsg { "EPSG:4326"_latin1 };
inline constexpr QLatin1String web_mercator_legacy_code { "EPSG:102100"_latin1 };
inline constexpr QLatin1String web_mercator_epsg_code { "EPSG:3857"_latin1 };

// The protocol version whose requests name the coordinate system "CRS".
inline constexpr QLatin1String version_1_3_0 { "1.3.0"_latin1 };

inline constexpr QLatin1String wms_namespace { "http://www.opengis.net/wms"_latin1 };
inline constexpr QLatin1String xlink_namespace { "http://www.w3.org/1999/xlink"_latin1 };

// Spatial-reference JSON in which geographic (plate carrée) and Web Mercator
// layers are drawn; "#CMTOKEN#" stands for the central meridian.
inline constexpr QLatin1String central_meridian_token { "#CMTOKEN#"_latin1 };
inline constexpr QLatin1String plate_carree_template {
    R"({"wkt":"PROJCS[\"WGS_1984_Plate_Carree\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Plate_Carree\"],PARAMETER[\"False_Easting\",0.0],PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\",#CMTOKEN#],UNIT[\"Degrees\",111319.491]]"})"_latin1
};
inline constexpr QLatin1String web_mercator_template {
    R"({"wkt":"PROJCS[\"WGS_1984_Web_Mercator_Auxiliary_Sphere\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Mercator_Auxiliary_Sphere\"],PARAMETER[\"False_Easting\",0.0],PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\",#CMTOKEN#],PARAMETER[\"Standard_Parallel_1\",0.0],PARAMETER[\"Auxiliary_Sphere_Type\",0.0],UNIT[\"Meter\",1.0]]"})"_latin1
};

} // namespace wms

// The code a layer's requests name, from the codes the capabilities offer for
// it: Web Mercator when offered ("EPSG:102100" before "EPSG:3857"), else
// geographic ("CRS:84" before "EPSG:4326"), else the empty text.
QString wms_request_crs(const QStringList& offered_codes);

// "CRS" for version "1.3.0", "SRS" for every other version.
QString wms_crs_parameter_name(const QString& version);

// The spatial reference (JSON text) a layer in `wkid` is drawn in: plate
// carrée for 4326, Web Mercator when the latest wkid is 3857 or 3785, the
// empty text otherwise; the central meridian written with at most 6
// significant digits in the shortest form.
QString wms_drawing_spatial_reference_json(int wkid, int latest_wkid, double central_meridian);

// Whether a capabilities element in `namespace_uri` is read: the WMS or the
// XLink namespace, or none.
bool wms_namespace_accepted(const QString& namespace_uri);

} // namespace VexaRuntimeQt
