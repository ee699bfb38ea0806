#include "geodatabase/definitions/Spatial_ref.h"

#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace Vexa_runtimecore::Geodatabase {

namespace {

locale_t c_locale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

double parse_double(const std::string& text)
{
    char* end = nullptr;
    const double value = strtod_l(text.c_str(), &end, c_locale());
    if (end == text.c_str() || *end != '\0')
        raise<Bad_xml_exception>();
    return value;
}

std::int32_t parse_int32(const std::string& text)
{
    std::int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        raise<Bad_xml_exception>();
    return value;
}

std::string coordinate_system_type(const std::string& text)
{
    if (text.rfind("PROJCS", 0) == 0 || text.rfind("PROJCRS", 0) == 0)
        return "typens:ProjectedCoordinateSystem";
    if (text.rfind("GEOGCS", 0) == 0 || text.rfind("GEOGCRS", 0) == 0)
        return "typens:GeographicCoordinateSystem";
    return "typens:UnknownCoordinateSystem";
}

void write_double(Xml_item_writer& writer, const char* name, double value)
{
    writer.start_tag(name);
    writer.end_start_tag();
    writer.double_text(value);
    writer.end_tag(name);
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
    writer.start_tag("SpatialReference");
    writer.attribute("xsi:type", coordinate_system_type(text));
    writer.end_start_tag();
    if (!text.empty())
        writer.element("WKT", text);
    write_double(writer, "XOrigin", x_origin);
    write_double(writer, "YOrigin", y_origin);
    write_double(writer, "XYScale", xy_scale);
    write_double(writer, "ZOrigin", z_origin);
    write_double(writer, "ZScale", z_scale);
    write_double(writer, "MOrigin", m_origin);
    write_double(writer, "MScale", m_scale);
    write_double(writer, "XYTolerance", xy_tolerance);
    write_double(writer, "ZTolerance", z_tolerance);
    write_double(writer, "MTolerance", m_tolerance);
    writer.bool_element("HighPrecision", true);
    if (wkid != 0)
        writer.element("WKID", std::to_string(wkid));
    if (latest_wkid != 0)
        writer.element("LatestWKID", std::to_string(latest_wkid));
    writer.end_tag("SpatialReference");
}

void Spatial_ref::read_xml(Xml_item_reader& reader)
{
    reader.expect("SpatialReference");
    if (reader.enter()) {
        do {
            const std::string& name = reader.name();
            const std::string& value = reader.text();
            if (name == "WKT")
                text = value;
            else if (name == "XOrigin")
                x_origin = parse_double(value);
            else if (name == "YOrigin")
                y_origin = parse_double(value);
            else if (name == "XYScale")
                xy_scale = parse_double(value);
            else if (name == "ZOrigin")
                z_origin = parse_double(value);
            else if (name == "ZScale")
                z_scale = parse_double(value);
            else if (name == "MOrigin")
                m_origin = parse_double(value);
            else if (name == "MScale")
                m_scale = parse_double(value);
            else if (name == "XYTolerance")
                xy_tolerance = parse_double(value);
            else if (name == "ZTolerance")
                z_tolerance = parse_double(value);
            else if (name == "MTolerance")
                m_tolerance = parse_double(value);
            else if (name == "WKID")
                wkid = parse_int32(value);
            else if (name == "LatestWKID")
                latest_wkid = parse_int32(value);
        } while (reader.next());
        reader.leave();
    }
    if (srid == 0)
        srid = wkid;
    reader.next();
}

} // namespace Vexa_runtimecore::Geodatabase
