/*
 * Checks the choices and texts made for WMS requests: which of the offered reference systems to
 * ask for, what their parameter is called in each protocol version, the spatial reference JSON for
 * drawing, and the accepted XML namespaces. The expected JSON is put together from a fixed prefix,
 * the central meridian as text and a fixed suffix.
 */
#include "vocabulary/wms_vocabulary.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>

using namespace VexaRuntimeQt;

namespace {

// A raw literal, so the backslashes stay in the text: the value is JSON whose wkt string holds
// escaped quotes. It stops right after the comma where the central meridian goes.
const QString plate_carree_prefix = QStringLiteral(
    R"({"wkt":"PROJCS[\"WGS_1984_Plate_Carree\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Plate_Carree\"],PARAMETER[\"False_Easting\",0.0],PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\",)");
const QString plate_carree_suffix = QStringLiteral(R"(],UNIT[\"Degrees\",111319.491]]"})");

const QString web_mercator_prefix = QStringLiteral(
    R"({"wkt":"PROJCS[\"WGS_1984_Web_Mercator_Auxiliary_Sphere\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Mercator_Auxiliary_Sphere\"],PARAMETER[\"False_Easting\",0.0],PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\",)");
const QString web_mercator_suffix = QStringLiteral(
    R"(],PARAMETER[\"Standard_Parallel_1\",0.0],PARAMETER[\"Auxiliary_Sphere_Type\",0.0],UNIT[\"Meter\",1.0]]"})");

} // namespace

TEST(WmsRequestCrs, PrefersWebMercatorThenGeographic)
{
    // The order of preference is EPSG:102100, EPSG:3857, CRS:84, EPSG:4326, whatever the order of
    // the offer. Codes compare with their case, and an offer without a known code gives an empty
    // string.
    const struct
    {
        QStringList offered;
        const char* chosen;
    } cases[] = {
        { { "EPSG:3857", "EPSG:102100" }, "EPSG:102100" },
        { { "EPSG:3857", "CRS:84" }, "EPSG:3857" },
        { { "EPSG:4326", "CRS:84" }, "CRS:84" },
        { { "EPSG:4326" }, "EPSG:4326" },
        { { "EPSG:2193", "EPSG:4326", "EPSG:102100" }, "EPSG:102100" },
        { { "EPSG:2193" }, "" },
        { { "epsg:3857" }, "" },
        { {}, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(wms_request_crs(c.offered), c.chosen) << c.offered.join(',').toStdString();
}

TEST(WmsRequestCrs, ParameterNameByVersion)
{
    EXPECT_EQ(wms_crs_parameter_name("1.3.0"), "CRS");
    EXPECT_EQ(wms_crs_parameter_name("1.1.1"), "SRS");
    EXPECT_EQ(wms_crs_parameter_name("1.1.0"), "SRS");
    EXPECT_EQ(wms_crs_parameter_name(""), "SRS");
}

TEST(WmsDrawingSpatialReference, TemplatesWithTheCentralMeridian)
{
    EXPECT_EQ(wms_drawing_spatial_reference_json(4326, 4326, 0), plate_carree_prefix + "0" + plate_carree_suffix);
    EXPECT_EQ(
        wms_drawing_spatial_reference_json(102100, 3857, -180), web_mercator_prefix + "-180" + web_mercator_suffix);
    EXPECT_EQ(wms_drawing_spatial_reference_json(3785, 3785, 12.5), web_mercator_prefix + "12.5" + web_mercator_suffix);
    // wkid 4326 wins over its latest wkid.
    EXPECT_EQ(wms_drawing_spatial_reference_json(4326, 3857, 1.0 / 3),
        plate_carree_prefix + "0.333333" + plate_carree_suffix);
    EXPECT_EQ(wms_drawing_spatial_reference_json(2193, 2193, 0), "");
    // A wkid of 3857 is not enough by itself: with a latest wkid of 0 there is no template.
    EXPECT_EQ(wms_drawing_spatial_reference_json(3857, 0, 0), "");
}

TEST(WmsDrawingSpatialReference, CentralMeridianIgnoresTheUsersLocale)
{
    const QLocale previous;
    // German writes 12.5 as 12,5, and that comma would split the WKT parameter in two.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString json = wms_drawing_spatial_reference_json(4326, 4326, 12.5);
    const QString large = wms_drawing_spatial_reference_json(4326, 4326, 1234567.0);
    // Restored before the checks, because the default locale belongs to the whole process and
    // later cases would inherit German.
    QLocale::setDefault(previous);
    EXPECT_EQ(json, plate_carree_prefix + "12.5" + plate_carree_suffix);
    // The number keeps six significant digits and gets no digit grouping, so 1234567 turns into
    // exponent form.
    EXPECT_EQ(large, plate_carree_prefix + "1.23457e+06" + plate_carree_suffix);
}

TEST(WmsNamespaces, WmsXlinkOrNone)
{
    EXPECT_TRUE(wms_namespace_accepted(""));
    EXPECT_TRUE(wms_namespace_accepted("http://www.opengis.net/wms"));
    EXPECT_TRUE(wms_namespace_accepted("http://www.w3.org/1999/xlink"));
    EXPECT_FALSE(wms_namespace_accepted("http://www.opengis.net/sld"));
}
