#include "geodatabase/definitions/Spatial_ref.h"

#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/item_xml_tags.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geometry/spatial_reference/Spatial_reference.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

std::string coordinate_system_type(const std::string& text)
{
    if (text.rfind("PROJCS", 0) == 0 || text.rfind("PROJCRS", 0) == 0)
        return "typens:ProjectedCoordinateSystem";
    if (text.rfind("GEOGCS", 0) == 0 || text.rfind("GEOGCRS", 0) == 0)
        return "typens:GeographicCoordinateSystem";
    return "typens:UnknownCoordinateSystem";
}

} // namespace

Spatial_ref::Spatial_ref(const Spatial_ref& other)
{
    copy_values(other);
}

Spatial_ref& Spatial_ref::operator=(const Spatial_ref& other)
{
    if (this != &other) {
        copy_values(other);
        const std::lock_guard<std::mutex> lock(cache_mutex_);
        cached_reference_.reset();
    }
    return *this;
}

void Spatial_ref::copy_values(const Spatial_ref& other)
{
    srid = other.srid;
    wkid = other.wkid;
    latest_wkid = other.latest_wkid;
    text = other.text;
    x_origin = other.x_origin;
    y_origin = other.y_origin;
    xy_scale = other.xy_scale;
    z_origin = other.z_origin;
    z_scale = other.z_scale;
    m_origin = other.m_origin;
    m_scale = other.m_scale;
    xy_tolerance = other.xy_tolerance;
    z_tolerance = other.z_tolerance;
    m_tolerance = other.m_tolerance;
}

std::shared_ptr<Geometry::Spatial_reference> Spatial_ref::spatial_reference() const
{
    const std::lock_guard<std::mutex> lock(cache_mutex_);
    if (cached_reference_ || (text.empty() && wkid < 1))
        return cached_reference_;
    if (text.empty()) {
        cached_reference_ = Geometry::Spatial_reference::create(wkid);
        return cached_reference_;
    }
    try {
        cached_reference_ = Geometry::Spatial_reference::create_from_wkt(text);
    } catch (...) {
        // Files carry texts of other writers; the id, when there is one,
        // still names the system, and the stored text is kept as it was.
        if (wkid < 1)
            throw;
        cached_reference_ = Geometry::Spatial_reference::create(wkid);
    }
    return cached_reference_;
}

std::shared_ptr<Spatial_ref> Spatial_ref::create_from_wkid(std::int32_t wkid)
{
    auto reference = std::make_shared<Spatial_ref>();
    if (wkid >= 1) {
        reference->wkid = wkid;
        reference->srid = wkid;
    }
    return reference;
}

std::shared_ptr<Spatial_ref> Spatial_ref::create_from_text(const std::string& text)
{
    auto reference = std::make_shared<Spatial_ref>();
    if (text != "undefined")
        reference->text = text;
    return reference;
}

void Spatial_ref::write_xml(Xml_item_writer& writer) const
{
    typed_start(writer, "SpatialReference", coordinate_system_type(text));
    if (!text.empty())
        write_text_element(writer, "WKT", text);
    write_double_element(writer, "XOrigin", x_origin);
    write_double_element(writer, "YOrigin", y_origin);
    write_double_element(writer, "XYScale", xy_scale);
    write_double_element(writer, "ZOrigin", z_origin);
    write_double_element(writer, "ZScale", z_scale);
    write_double_element(writer, "MOrigin", m_origin);
    write_double_element(writer, "MScale", m_scale);
    write_double_element(writer, "XYTolerance", xy_tolerance);
    write_double_element(writer, "ZTolerance", z_tolerance);
    write_double_element(writer, "MTolerance", m_tolerance);
    write_bool_element(writer, "HighPrecision", true);
    if (wkid != 0)
        write_int_element(writer, "WKID", wkid);
    if (latest_wkid != 0)
        write_int_element(writer, "LatestWKID", latest_wkid);
    writer.write_end_element("SpatialReference");
}

void Spatial_ref::read_xml(Xml_item_reader& reader)
{
    reader.expect_element("SpatialReference");
    if (reader.enter_element()) {
        do {
            const std::string_view name = reader.element_name();
            if (name == "WKT")
                text = reader.text();
            else if (name == "XOrigin")
                x_origin = reader.text_as_double();
            else if (name == "YOrigin")
                y_origin = reader.text_as_double();
            else if (name == "XYScale")
                xy_scale = reader.text_as_double();
            else if (name == "ZOrigin")
                z_origin = reader.text_as_double();
            else if (name == "ZScale")
                z_scale = reader.text_as_double();
            else if (name == "MOrigin")
                m_origin = reader.text_as_double();
            else if (name == "MScale")
                m_scale = reader.text_as_double();
            else if (name == "XYTolerance")
                xy_tolerance = reader.text_as_double();
            else if (name == "ZTolerance")
                z_tolerance = reader.text_as_double();
            else if (name == "MTolerance")
                m_tolerance = reader.text_as_double();
            else if (name == "WKID")
                wkid = reader.text_as_int();
            else if (name == "LatestWKID")
                latest_wkid = reader.text_as_int();
        } while (reader.next_element());
        reader.leave_element();
    }
    if (srid == 0)
        srid = wkid;
    reader.next_element();
}

} // namespace Vexa_runtimecore::Geodatabase
