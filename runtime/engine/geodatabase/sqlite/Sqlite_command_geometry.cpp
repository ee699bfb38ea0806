// The geometry half of the SQLite command: geometries bound and read in the
// three storages, the spatial index's envelope parameters and the per-row
// spatial filter.
#include "geodatabase/sqlite/Sqlite_command.h"

#include "common/text/base64.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/sql/Index_envelope.h"
#include "geodatabase/sql/engine_error_text.h"
#include "geodatabase/sql/gpkg_blob.h"
#include "geodatabase/sqlite/geopackage_blob.h"
#include "geodatabase/sqlite/project_geometry.h"
#include "geodatabase/sqlite/spatial_ref_lookup.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/formats/se_shape/Operator_export_to_se_shape.h"
#include "geometry/formats/se_shape/Operator_import_from_se_shape.h"
#include "geometry/formats/se_shape/Shape_storage_parameters.h"
#include "geometry/formats/shape/Operator_export_to_vexa_shape.h"
#include "geometry/formats/shape/Operator_import_from_vexa_shape.h"
#include "geometry/formats/wkb/Operator_export_to_WKB.h"
#include "geometry/formats/wkb/Operator_import_from_WKB.h"
#include "geometry/operators/Byte_buffer.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/Operator_type.h"
#include "geometry/simplify/Operator_simplify.h"
#include "geometry/simplify/Operator_simplify_OGC.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/topology_operators/relational/Operator_relate.h"
#include "geometry/topology_operators/relational/Operator_simple_relation.h"

#include <sqlite3.h>

#include <cmath>
#include <exception>
#include <limits>

namespace Vexa_runtimecore::Geodatabase {

namespace {

using Geometry::Byte_buffer;
using Geometry::Envelope;
using Geometry::Envelope_2D;

constexpr std::int32_t relate = 1;
constexpr std::int32_t disjoint = 3;
constexpr std::int32_t envelope_intersects = 10;

Geometry::Shape_storage_parameters storage_parameters(const Spatial_ref& reference)
{
    Geometry::Shape_storage_parameters parameters;
    parameters.falsex = reference.x_origin;
    parameters.falsey = reference.y_origin;
    parameters.xyunits = reference.xy_scale;
    parameters.falsez = reference.z_origin;
    parameters.zunits = reference.z_scale;
    parameters.falsem = reference.m_origin;
    parameters.munits = reference.m_scale;
    return parameters;
}

// An operator of the local factory, asked for once: a command binds or reads
// a geometry on every row, and each request is a look-up and a counted
// pointer's copy. Kept for the process, as the factory keeps it.
template <typename Operator>
Operator& local_operator()
{
    static const std::shared_ptr<Operator>& kept = *new std::shared_ptr<Operator>(Operator::local());
    return *kept;
}

Envelope envelope_of(const Geometry::Geometry& geometry)
{
    Envelope envelope;
    geometry.query_envelope(envelope);
    return envelope;
}

Envelope_2D rectangle_of(const Geometry::Geometry& geometry)
{
    Envelope_2D rectangle;
    geometry.query_envelope_2D(rectangle);
    return rectangle;
}

} // namespace

void Sqlite_command::set_spatial_relation(std::optional<std::int32_t> relation, std::optional<std::string> pattern)
{
    spatial_relation_ = relation;
    relate_matrix_ = std::move(pattern);
}

void Sqlite_command::set_search_envelopes(std::vector<Envelope> envelopes)
{
    search_envelopes_ = std::move(envelopes);
}

void Sqlite_command::set_geometry_spatial_ref(std::shared_ptr<const Spatial_ref> reference)
{
    // Tables hand their field's reference before every row they write: the
    // file is asked once per reference.
    if (!reference || reference == given_spatial_ref_)
        return;
    given_spatial_ref_ = reference;
    if (reference->srid == 0) {
        // The blobs carry the file's id for the reference; the caller's
        // definition stays as it was.
        auto completed = std::make_shared<Spatial_ref>(*reference);
        complete_srid(connection_, database_, *completed);
        reference = std::move(completed);
    }
    geometry_spatial_ref_ = std::move(reference);
    try {
        geometry_spatial_reference_ = geometry_spatial_ref_->spatial_reference();
    } catch (const std::exception&) {
        // A coordinate system the engine cannot read leaves the stored
        // geometries as readable as an unknown system's: compared at their
        // coordinates' tolerance and never projected.
        geometry_spatial_reference_.reset();
    }
}

std::shared_ptr<Geometry::Spatial_reference> Sqlite_command::result_spatial_reference() const
{
    return output_spatial_reference_ ? output_spatial_reference_ : geometry_spatial_reference_;
}

void Sqlite_command::set_search_geometry(
    std::shared_ptr<Geometry::Geometry> geometry, std::shared_ptr<Geometry::Spatial_reference> reference)
{
    search_geometry_ = geometry && reference ? project_geometry(geometry, reference, geometry_spatial_reference_)
                                             : std::move(geometry);
    if (search_geometry_ && statement_ && !spatial_index_name_.empty() && envelope_test())
        bind_envelope(envelope_of(*search_geometry_), std::nullopt);
}

bool Sqlite_command::envelope_test() const
{
    if (!spatial_relation_ || *spatial_relation_ == disjoint)
        return false;
    if (*spatial_relation_ != relate)
        return true;
    // Only a pattern that asks for some contact of interiors or boundaries
    // can use the index: elsewhere the rows outside the envelope count too.
    const std::string pattern = relate_matrix_.value_or(std::string());
    for (std::size_t position : { 0u, 1u, 3u, 4u }) {
        if (position < pattern.size()) {
            const char c = pattern[position];
            if (c == 'T' || c == 't' || c == '*')
                return true;
        }
    }
    return false;
}

void Sqlite_command::bind_search_envelopes()
{
    if (spatial_index_name_.empty() || !envelope_test())
        return;
    if (search_geometry_) {
        bind_envelope(envelope_of(*search_geometry_), std::nullopt);
        return;
    }
    for (std::size_t i = 0; i < search_envelopes_.size(); ++i)
        bind_envelope(search_envelopes_[i], static_cast<int>(i + 1));
}

void Sqlite_command::bind_envelope(const Envelope& envelope, std::optional<int> number)
{
    const std::string suffix = number ? std::to_string(*number) : std::string();
    sqlite3_stmt* statement = statement_.get();
    const auto index
        = [&](const char* name) { return sqlite3_bind_parameter_index(statement, (name + suffix).c_str()); };
    Envelope_2D rectangle;
    envelope.query_envelope_2D(rectangle);
    // A true 0 decoded to 5.7e-14 in the index of a file written before
    // its entries were widened.
    if (geometry_storage_ == Geometry_storage::se_shape && geometry_spatial_ref_)
        widen_search_for_grid(rectangle, *geometry_spatial_ref_);
    if (index(":xmin") > 0) {
        const std::pair<const char*, double> bounds[] = { { ":xmin", rectangle.xmin }, { ":xmax", rectangle.xmax },
            { ":ymin", rectangle.ymin }, { ":ymax", rectangle.ymax } };
        for (const auto& [name, value] : bounds) {
            const int parameter = index(name);
            if (parameter == 0)
                raise_result_code(SQLITE_RANGE);
            bind_double(parameter, value);
        }
        return;
    }
    const int parameter = index(":envelope");
    if (parameter == 0)
        return;
    auto shape = local_operator<Geometry::Operator_export_to_vexa_shape>().execute(
        0, std::make_shared<Envelope>(envelope), nullptr);
    bind_string(parameter, Common::base64_encode(shape->data, static_cast<std::uint32_t>(shape->size)));
}

Envelope Sqlite_command::bind_geometry(
    int parameter, const std::shared_ptr<Geometry::Geometry>& geometry, bool is_simple)
{
    // Encoding needs the field's grid and SRID; a geometry bound before the
    // field's reference is known cannot be stored faithfully.
    if (!geometry_spatial_ref_)
        raise<Invalid_shape_type_exception>("Geometry bound without a spatial reference");
    if (!geometry)
        raise<Invalid_shape_type_exception>("Null geometry bound");
    Envelope out;
    const auto& reference = geometry_spatial_reference_;
    switch (geometry_storage_) {
    case Geometry_storage::shape_buffer: {
        auto simple = local_operator<Geometry::Operator_simplify>().execute(geometry, reference, false, nullptr);
        simple->query_envelope(out);
        auto shape = local_operator<Geometry::Operator_export_to_vexa_shape>().execute(0, simple, nullptr);
        bind_bytes(parameter, shape->data, static_cast<std::size_t>(shape->size));
        break;
    }
    case Geometry_storage::se_shape: {
        auto shape_geometry = is_simple
            ? geometry
            : local_operator<Geometry::Operator_simplify>().execute(geometry, reference, false, nullptr);
        const double* default_z = default_z_ ? &*default_z_ : nullptr;
        auto shape = local_operator<Geometry::Operator_export_to_se_shape>().execute(
            *shape_geometry, geometry_spatial_ref_->srid, storage_parameters(*geometry_spatial_ref_), default_z, &out);
        bind_bytes(parameter, shape->data, static_cast<std::size_t>(shape->size));
        break;
    }
    case Geometry_storage::geopackage: {
        // A geometry already simple by the OGC rules is stored as given: the
        // test costs a third of the repair, and most stored shapes pass it.
        auto& simplify = local_operator<Geometry::Operator_simplify_OGC>();
        auto simple = simplify.is_simple(*geometry, reference, false, nullptr, nullptr)
            ? geometry
            : simplify.execute(geometry, reference, false, nullptr);
        simple->query_envelope(out);
        Envelope_2D rectangle;
        out.query_envelope_2D(rectangle);
        // The WKB is measured, then written straight into the blob.
        auto& export_wkb = local_operator<Geometry::Operator_export_to_WKB>();
        const int wkb_size = export_wkb.execute(0, *simple, nullptr, nullptr);
        auto blob = make_geopackage_blob(static_cast<std::size_t>(wkb_size), geometry_spatial_ref_->srid,
            { rectangle.xmin, rectangle.xmax, rectangle.ymin, rectangle.ymax }, simple->is_empty());
        Byte_buffer wkb(wkb_size, blob.data() + geopackage_header_size(static_cast<std::size_t>(wkb_size)));
        export_wkb.execute(0, *simple, &wkb, nullptr);
        bind_bytes(parameter, blob.data(), blob.size());
        break;
    }
    default:
        raise<Invalid_shape_type_exception>("Unknown geometry storage");
    }
    return out;
}

Envelope Sqlite_command::bind_geometry_value(int parameter, const std::shared_ptr<Geometry::Geometry>& geometry,
    const std::shared_ptr<Geometry::Spatial_reference>& reference, bool is_simple)
{
    if (!reference)
        return bind_geometry(parameter, geometry, is_simple);
    if (!geometry_spatial_ref_)
        raise<Invalid_shape_type_exception>("Geometry bound without a spatial reference");
    // Projection can make a simple shape non-simple: it is simplified again.
    return bind_geometry(parameter, project_geometry(geometry, reference, geometry_spatial_reference_), false);
}

std::shared_ptr<Geometry::Geometry> Sqlite_command::read_geometry(int column)
{
    // One call into the connection for the cell, as read_value makes.
    sqlite3_value* value = cell(column);
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_value_blob(value));
    const int size = sqlite3_value_bytes(value);
    if (bytes == nullptr || size <= 0)
        return nullptr;
    // The decoders take a writable view but only read it.
    auto* data = const_cast<std::uint8_t*>(bytes);
    switch (geometry_storage_) {
    case Geometry_storage::shape_buffer: {
        // Four bytes once stood for a geometry held in the writing process's
        // memory; from a file they are arbitrary and are never followed.
        if (size == 4)
            raise<Invalid_shape_type_exception>("Geometry reference in place of a shape buffer");
        Byte_buffer buffer(size, data);
        return local_operator<Geometry::Operator_import_from_vexa_shape>().execute(
            0, expected_geometry_type_, buffer, nullptr);
    }
    case Geometry_storage::se_shape: {
        if (!geometry_spatial_ref_)
            raise<Invalid_shape_type_exception>("Geometry read without a spatial reference");
        Byte_buffer buffer(size, data);
        return local_operator<Geometry::Operator_import_from_se_shape>().execute(
            storage_parameters(*geometry_spatial_ref_), buffer, nullptr);
    }
    case Geometry_storage::geopackage: {
        // Stored bytes are outside input: the header reader reads nothing
        // past the blob.
        Gpkg_header header;
        const int status = read_gpkg_header(bytes, static_cast<std::size_t>(size), header);
        if (status == engine_invalid_entity_type)
            raise<Invalid_shape_type_exception>("Extended Geopackage geometries are not supported");
        if (status != 0)
            raise<Invalid_shape_type_exception>("Geopackage geometry header is invalid");
        const std::int32_t table_srid = geometry_spatial_ref_ ? geometry_spatial_ref_->srid : 0;
        if (header.srs_id != 0 && table_srid != 0 && header.srs_id != table_srid)
            raise<Invalid_shape_type_exception>("Geopackage geometry SRID does not match table SRID");
        const auto offset = static_cast<std::int32_t>(header.header_length);
        Byte_buffer buffer(size - offset, data + offset);
        return local_operator<Geometry::Operator_import_from_WKB>().execute(
            0, expected_geometry_type_, buffer, nullptr);
    }
    default:
        return nullptr;
    }
}

std::shared_ptr<Geometry::Geometry> Sqlite_command::get_geometry(int column)
{
    auto geometry = current_geometry_ && column == geometry_column_ ? current_geometry_ : read_geometry(column);
    if (!geometry || !output_spatial_reference_ || !geometry_spatial_reference_
        || output_spatial_reference_->equals(*geometry_spatial_reference_))
        return geometry;
    return project_geometry(geometry, geometry_spatial_reference_, output_spatial_reference_);
}

bool Sqlite_command::accept_row()
{
    if (!spatial_relation_ || *spatial_relation_ < relate || *spatial_relation_ > envelope_intersects)
        return true;
    const std::int32_t relation = *spatial_relation_;
    if (relation == envelope_intersects && !spatial_index_name_.empty())
        return true;
    if (geometry_column_ < 0)
        raise<Geometry_field_missing_exception>();
    current_geometry_ = read_geometry(geometry_column_);
    if (!current_geometry_)
        return false;
    if (relation == envelope_intersects) {
        Envelope_2D search = rectangle_of(*search_geometry_);
        if (!search.is_empty()) {
            // A margin of a hundred units in the last place of the
            // coordinates, so that touching envelopes are not lost to
            // rounding.
            const double t = 100.0 * std::ldexp(1.0, -52)
                * (std::fabs(search.xmin) + std::fabs(search.ymin) + std::fabs(search.xmax) + std::fabs(search.ymax)
                    + 1.0);
            search.inflate(t, t);
        }
        return rectangle_of(*current_geometry_).intersects(search);
    }
    const auto& reference = geometry_spatial_reference_;
    const auto& factory = Geometry::Operator_factory_local::get_instance();
    const auto op = factory->get_operator(static_cast<Geometry::Operator_type>(relation));
    if (relation == relate)
        return std::static_pointer_cast<Geometry::Operator_relate>(op)->execute(
            *current_geometry_, *search_geometry_, reference, relate_matrix_.value_or(std::string()), nullptr);
    return std::static_pointer_cast<Geometry::Operator_simple_relation>(op)->execute(
        *current_geometry_, *search_geometry_, reference, nullptr);
}

} // namespace Vexa_runtimecore::Geodatabase
