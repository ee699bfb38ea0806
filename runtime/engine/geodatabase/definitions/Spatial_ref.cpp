/*
 * Fills spatial reference records from an id, a text, an engine reference or XML, writes them back
 * as XML, and builds the engine's own reference from them on demand. The engine reference is
 * cached behind a mutex; assigning a record or calling assign drops it, and a copy starts without
 * one. Setting a public field directly does not drop it, so the id and text have to be final
 * before spatial_reference is first called. The XML reader and writer share one fixed order of
 * elements, and the ten grid and tolerance values keep the same order wherever they are listed.
 */
#include "geodatabase/definitions/Spatial_ref.h"

#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/item_xml_tags.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Spatial_reference_impl.h"

#include <cmath>
#include <iterator>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Indexed by coordinate system kind: 0 unknown, 1 geographic, 2 projected. Writing looks a name up
// by kind and reading searches for the kind by name, so the order must not change.
constexpr const char* kind_types[]
    = { "typens:UnknownCoordinateSystem", "typens:GeographicCoordinateSystem", "typens:ProjectedCoordinateSystem" };

// rfind with position 0 can match only at the very start, which makes it a prefix test. Searching
// the whole text would not do, as a projected system's text contains a GEOGCS of its own. An empty
// text, or one with a leading space, gives 0.
std::int32_t kind_of_text(const std::string& text)
{
    if (text.rfind("PROJCS", 0) == 0 || text.rfind("PROJCRS", 0) == 0)
        return 2;
    if (text.rfind("GEOGCS", 0) == 0 || text.rfind("GEOGCRS", 0) == 0)
        return 1;
    return 0;
}

[[noreturn]] void bad_reference_xml()
{
    raise<Bad_xml_exception>();
}

void require_reference_sibling(Xml_item_reader& reader)
{
    if (!reader.next_element())
        bad_reference_xml();
}

// Checks the name and reads the number but stays on the element; callers step on themselves.
std::int32_t read_int(Xml_item_reader& reader, const char* name)
{
    reader.expect_element(name);
    return reader.text_as_int();
}

} // namespace

std::string collapse_twice_escaped_quotes(const std::string& text)
{
    constexpr std::string_view quote_entity = "&quot;";
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a whole entity, all of it inside the text.
        if (text[i] == '&' && text.compare(i, quote_entity.size(), quote_entity) == 0) {
            // The output is not scanned again, so one pass removes one level of escaping: a&quot;b
            // becomes a"b, while &amp;quot; stays as it is.
            result += '"';
            // The entity has six characters; five are skipped here and the loop's own increment
            // passes the sixth.
            i += quote_entity.size() - 1;
        } else {
            result += text[i];
        }
    }
    return result;
}

// Written out because a std::mutex cannot be copied. The new record gets its own unlocked mutex
// and an empty cache.
Spatial_ref::Spatial_ref(const Spatial_ref& other)
{
    copy_values(other);
}

Spatial_ref& Spatial_ref::operator=(const Spatial_ref& other)
{
    // Assigning a record to itself changes nothing, so its cached reference stays valid and is
    // kept.
    if (this != &other) {
        copy_values(other);
        // The mutex guards the cached pointer alone. The values are copied outside it, so no other
        // thread may be using this record during an assignment.
        const std::lock_guard<std::mutex> lock(cache_mutex_);
        cached_reference_.reset();
    }
    return *this;
}

// A field added to the class has to be added here as well, or copies silently keep its default.
// read_xml depends on this too, as it takes over the record it has read by assignment.
void Spatial_ref::copy_values(const Spatial_ref& other)
{
    srid = other.srid;
    wkid = other.wkid;
    latest_wkid = other.latest_wkid;
    vcs_wkid = other.vcs_wkid;
    latest_vcs_wkid = other.latest_vcs_wkid;
    wkt = other.wkt;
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
    extent = other.extent;
    coordinate_system_kind = other.coordinate_system_kind;
    high_precision = other.high_precision;
}

std::shared_ptr<Geometry::Spatial_reference> Spatial_ref::spatial_reference() const
{
    // Held while the reference is built, so threads asking at the same time wait and then share
    // the one result.
    const std::lock_guard<std::mutex> lock(cache_mutex_);
    // The unknown system returns the empty pointer. Past this line either the text is present or
    // wkid is at least 1, which the next branch relies on.
    if (cached_reference_ || (wkt.empty() && wkid < 1))
        return cached_reference_;
    if (wkt.empty()) {
        cached_reference_ = Geometry::Spatial_reference::create(wkid);
        return cached_reference_;
    }
    try {
        cached_reference_ = Geometry::Spatial_reference::create_from_wkt(wkt);
    } catch (...) {
        // Files carry texts of other writers; the id, when there is one,
        // still names the system, and the stored text is kept as it was.
        if (wkid < 1)
            throw;
        cached_reference_ = Geometry::Spatial_reference::create(wkid);
    }
    return cached_reference_;
}

std::shared_ptr<Spatial_ref> Spatial_ref::from_wkid(std::int32_t wkid)
{
    auto reference = std::make_shared<Spatial_ref>();
    if (wkid >= 1) {
        reference->wkid = wkid;
        reference->srid = wkid;
        // Needs wkid to be set already, since it looks the system up by the member. For ids below
        // 1 none of this runs, so from_wkid(-5) gives a record whose wkid is 0.
        reference->take_projected_grid();
    }
    return reference;
}

void Spatial_ref::take_projected_grid()
{
    // Shapes are stored on this grid, and the spatial index and other
    // readers of the file read them back on the grid of the system the id
    // names. The defaults are the geographic grid; a projected system
    // brings its own, or every index search misses its rows.
    std::shared_ptr<Geometry::Spatial_reference> system;
    // An id the engine rejects is no error here: the record keeps the default grid.
    try {
        system = Geometry::Spatial_reference::create(wkid);
    } catch (const Common::Exception&) {
        return;
    }
    // The cast also gives null for a null system, so the test below covers both cases before
    // system is used.
    const auto* impl = dynamic_cast<const Geometry::Spatial_reference_impl*>(system.get());
    if (impl == nullptr || system->get_coordinate_system_type() != 2)
        return;
    take_grid(impl->get_precision());
}

// Sets origins and scales only; the three tolerances stay as they were.
void Spatial_ref::take_grid(const Geometry::Spatial_reference_precision& grid)
{
    x_origin = grid.falsex;
    y_origin = grid.falsey;
    xy_scale = grid.xyunits;
    z_origin = grid.falsez;
    z_scale = grid.zunits;
    m_origin = grid.falsem;
    m_scale = grid.munits;
}

// The ids stay 0 and the kind stays -1, so kind_to_write judges the kind by the start of the text.
std::shared_ptr<Spatial_ref> Spatial_ref::from_text(const std::string& text)
{
    auto reference = std::make_shared<Spatial_ref>();
    if (text != "undefined")
        reference->wkt = text;
    return reference;
}

void Spatial_ref::assign(const Geometry::Spatial_reference& reference)
{
    wkt = reference.get_text();
    // Only the implementation class exposes the grid. For any other reference the origins, scales
    // and high_precision keep their former values.
    if (const auto* impl = dynamic_cast<const Geometry::Spatial_reference_impl*>(&reference)) {
        const Geometry::Spatial_reference_precision grid = impl->get_precision();
        take_grid(grid);
        high_precision = grid.precision == 1 ? 1 : 0;
    }
    wkid = reference.get_wkid();
    // Replaces an srid that a database may have given the record earlier.
    srid = wkid;
    const int kind = reference.get_coordinate_system_type();
    // Kinds other than 1 and 2 are stored as 0 and not as -1, so the text is no longer consulted
    // when writing.
    coordinate_system_kind = kind == 1 || kind == 2 ? kind : 0;
    // In the remaining cases the former extent is kept, not cleared.
    if (kind == 1 || (kind == 2 && reference.is_pannable())) {
        const Geometry::Envelope_2D pannable = reference.get_pannable_extent();
        extent = { pannable.xmin, pannable.ymin, pannable.xmax, pannable.ymax };
    }
    xy_tolerance = reference.get_tolerance(0);
    z_tolerance = reference.get_tolerance(1);
    m_tolerance = reference.get_tolerance(2);
    latest_wkid = reference.get_latest_wkid();
    const std::lock_guard<std::mutex> lock(cache_mutex_);
    cached_reference_.reset();
}

std::array<double, 10> Spatial_ref::precision() const
{
    return { x_origin, y_origin, xy_scale, z_origin, z_scale, m_origin, m_scale, xy_tolerance, z_tolerance,
        m_tolerance };
}

// A negative kind means not yet determined. The result is worked out at each call and not stored.
std::int32_t Spatial_ref::kind_to_write() const
{
    return coordinate_system_kind < 0 ? kind_of_text(wkt) : coordinate_system_kind;
}

void Spatial_ref::write_xml(Xml_item_writer& writer) const
{
    // A NaN in the first value stands for having no extent; isnan is needed because NaN compares
    // unequal even to itself.
    if (std::isnan(extent[0])) {
        writer.begin_element("Extent");
        writer.write_attribute("xsi:nil", "true");
        writer.close_empty_element();
        write_spatial_reference(writer);
        return;
    }
    typed_start(writer, "Extent", "typens:EnvelopeN");
    write_double_element(writer, "XMin", extent[0]);
    write_double_element(writer, "YMin", extent[1]);
    write_double_element(writer, "XMax", extent[2]);
    write_double_element(writer, "YMax", extent[3]);
    // With an extent the reference appears twice, inside the envelope and again after it. read_xml
    // takes the second and leaves the envelope without reading the first.
    write_spatial_reference(writer);
    writer.write_end_element("Extent");
    write_spatial_reference(writer);
}

void Spatial_ref::write_spatial_reference(Xml_item_writer& writer) const
{
    const std::int32_t kind = kind_to_write();
    writer.begin_element("SpatialReference");
    // The range test keeps the array index valid; a kind above 2 is written without a type
    // attribute.
    if (kind >= 0 && kind <= 2)
        writer.write_attribute("xsi:type", kind_types[kind]);
    writer.close_start_tag();
    write_text_element(writer, "WKT", wkt);
    const std::array<double, 10> grid = precision();
    constexpr const char* grid_names[] = { "XOrigin", "YOrigin", "XYScale", "ZOrigin", "ZScale", "MOrigin", "MScale",
        "XYTolerance", "ZTolerance", "MTolerance" };
    for (std::size_t i = 0; i < grid.size(); ++i)
        write_double_element(writer, grid_names[i], grid[i]);
    // A value other than 0 and 1 has no true or false to write, so the element is left empty.
    if (high_precision == 0 || high_precision == 1) {
        write_bool_element(writer, "HighPrecision", high_precision == 1);
    } else {
        writer.begin_element("HighPrecision");
        writer.close_start_tag();
        writer.write_end_element("HighPrecision");
    }
    // The two ids go out as a pair, even when latest_wkid is 0, because the reader requires
    // LatestWKID after WKID.
    if (wkid != 0) {
        write_int_element(writer, "WKID", wkid);
        write_int_element(writer, "LatestWKID", latest_wkid);
    }
    if (vcs_wkid != 0) {
        write_int_element(writer, "VCSWKID", vcs_wkid);
        write_int_element(writer, "LatestVCSWKID", latest_vcs_wkid);
    }
    writer.write_end_element("SpatialReference");
}

void Spatial_ref::read_xml(Xml_item_reader& reader)
{
    reader.expect_element("Extent");
    // For a nil Extent the attribute differs, and the extent this record already had stays.
    if (reader.read_attribute("xsi:type") == "typens:EnvelopeN") {
        if (!reader.enter_element())
            bad_reference_xml();
        const double xmin = reader.read_double_element("XMin", true);
        const double ymin = reader.read_double_element("YMin", true);
        const double xmax = reader.read_double_element("XMax", true);
        const double ymax = reader.read_double_element("YMax", true);
        extent = { xmin, ymin, xmax, ymax };
        reader.leave_element();
    }
    require_reference_sibling(reader);
    const std::shared_ptr<Spatial_ref> read = read_spatial_reference(reader);
    // The record just read has no extent of its own, so the assignment would overwrite the one
    // taken from the envelope with NaN.
    const auto kept_extent = extent;
    *this = *read;
    extent = kept_extent;
}

std::shared_ptr<Spatial_ref> Spatial_ref::read_spatial_reference(Xml_item_reader& reader)
{
    reader.expect_element("SpatialReference");
    auto reference = std::make_shared<Spatial_ref>();
    const std::string type = reader.read_attribute("xsi:type");
    // Marks that no type has matched yet. A missing or unknown type leaves it at -1 and is
    // rejected below.
    reference->coordinate_system_kind = -1;
    for (std::int32_t kind = 0; kind <= 2; ++kind)
        if (type == kind_types[kind])
            reference->coordinate_system_kind = kind;
    if (reference->coordinate_system_kind < 0 || !reader.enter_element())
        bad_reference_xml();
    reader.expect_element("WKT");
    if (reader.has_content())
        reference->wkt = collapse_twice_escaped_quotes(reader.text());
    require_reference_sibling(reader);
    // Loose text after WKT counts as a sibling of its own and is stepped over once.
    if (reader.element_name() == "#text")
        require_reference_sibling(reader);
    // Pointers in the same order as the names below, so that index i pairs a member with its
    // element.
    double* grid[] = { &reference->x_origin, &reference->y_origin, &reference->xy_scale, &reference->z_origin,
        &reference->z_scale, &reference->m_origin, &reference->m_scale, &reference->xy_tolerance,
        &reference->z_tolerance, &reference->m_tolerance };
    constexpr const char* grid_names[] = { "XOrigin", "YOrigin", "XYScale", "ZOrigin", "ZScale", "MOrigin", "MScale",
        "XYTolerance", "ZTolerance", "MTolerance" };
    for (std::size_t i = 0; i < std::size(grid); ++i)
        *grid[i] = reader.read_double_element(grid_names[i], true);
    reader.expect_element("HighPrecision");
    const std::string high = reader.has_content() ? reader.text() : std::string();
    if (high != "true" && high != "false")
        bad_reference_xml();
    reference->high_precision = high == "true" ? 1 : 0;
    if (!reader.seek_wkid()) {
        // Without ids in the element the coordinate system names them; an
        // empty text is the unknown system, which has none.
        if (!reference->wkt.empty()) {
            // An engine error on this text is not caught here and ends the read, unlike in
            // spatial_reference, which can fall back on an id.
            const auto engine = Geometry::Spatial_reference::create_from_wkt(reference->wkt);
            reference->wkid = engine->get_wkid();
            reference->latest_wkid = engine->get_latest_wkid();
            if (engine->has_vertical()) {
                reference->vcs_wkid = engine->get_vcs_wkid();
                reference->latest_vcs_wkid = engine->get_latest_vcs_wkid();
            }
        }
    } else {
        reference->wkid = read_int(reader, "WKID");
        require_reference_sibling(reader);
        reference->latest_wkid = read_int(reader, "LatestWKID");
        // The element may end after LatestWKID, which means no vertical system. If anything
        // follows, it must be the complete pair of vertical ids.
        if (reader.next_element()) {
            reference->vcs_wkid = read_int(reader, "VCSWKID");
            require_reference_sibling(reader);
            reference->latest_vcs_wkid = read_int(reader, "LatestVCSWKID");
        }
    }
    // The element carries no srid, so the record starts with the well-known id, as in from_wkid.
    reference->srid = reference->wkid;
    reader.leave_element();
    return reference;
}

} // namespace Vexa_runtimecore::Geodatabase
