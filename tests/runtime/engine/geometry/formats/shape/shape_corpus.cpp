// engine_geometry_shape_corpus <folder>
//
// Every geometry text of the peer's XML case files below the folder that
// the io corpus runs (the same skips, Corpus_operand.cpp), taken without M,
// through the engine's binary records:
//   (a) OGR's shapefile driver writes GEOS's reading of the text; the
//       engine's shape-buffer reader reads the record as the engine's
//       geometry of the text;
//   (b) the engine's shape buffer of that geometry, framed as a .shp file,
//       is read by OGR as the same geometry;
//   (c) its se-shape record on the grid of units 1e9 and false values 0 is
//       read back as the same geometry.
// Rings may come back reversed where they have no area to orient them by.
// A shapefile's Z kinds carry M, so a geometry with Z goes both ways of (a)
// and (b) with every M missing (OGR leaves the M section of a Z record out
// unless its layer has M; the record layout holds it). OGR stores an empty
// geometry as the null shape. Texts with a coordinate the grid does not
// hold run (a) and (b) and are then counted as skipped, with the reason.
// The last line is "N passed, M failed, K skipped"; the exit status is 1
// when a text failed, 2 when the folder could not be read.

#include "geometry/formats/Corpus_operand.h"
#include "geometry/formats/Geos_formats.h"
#include "geometry/formats/corpus_runner.h"
#include "geometry/formats/shape/shape_file_oracle.h"

#include "common/errors/Exception.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/formats/se_shape/Operator_export_to_se_shape.h"
#include "geometry/formats/se_shape/Operator_import_from_se_shape.h"
#include "geometry/formats/se_shape/Shape_storage_parameters.h"
#include "geometry/formats/shape/Operator_export_to_vexa_shape.h"
#include "geometry/formats/shape/Operator_import_from_vexa_shape.h"
#include "geometry/model/Geometry.h"
#include "geometry/operators/Byte_buffer.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <ogr_api.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Vexa_runtimecore::Geometry;
using namespace shape_file_oracle;

namespace {

const char* const skip_grid_range
    = "a coordinate beyond the se-shape grid's 64-bit integers at units 1e9 (the shapefile legs ran)";
const char* const skip_grid_step
    = "a coordinate between the steps of the se-shape grid at units 1e9 (the shapefile legs ran)";

const Shape_storage_parameters grid { 0, 0, 1e9, 0, 1e9, 0, 1e9 };

// The folder OGR's files live in, in GDAL's memory file system.
const std::string folder = "/vsimem/shape_corpus";

// The shape as read from a Z record, whose M values are all missing, as a
// shape without M; any M value that is there stays to be seen.
Shape without_missing_m(Shape s)
{
    for (const auto& part : s.parts)
        for (const Vertex& v : part)
            if (!std::isnan(v.m))
                return s;
    s.m = false;
    return s;
}

// Why the grid cannot hold a value, or nothing: stored as the integer
// rounded half away from zero, it must fit 64 bits and read back the same.
const char* off_the_grid(double value)
{
    const double scaled = value * 1e9;
    if (!(std::fabs(scaled) < 9.2e18))
        return skip_grid_range;
    const auto stored = std::int64_t(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    return double(stored) / 1e9 == value ? nullptr : skip_grid_step;
}

const char* off_the_grid(const Shape& s)
{
    for (const auto& part : s.parts)
        for (const Vertex& v : part)
            for (double value : { v.x, v.y, s.z ? v.z : 0.0 })
                if (const char* reason = off_the_grid(value))
                    return reason;
    return nullptr;
}

std::string what(const Vexa_runtimecore::Common::Exception& e)
{
    return "error " + std::to_string(e.code()) + " " + e.what() + " '" + e.message() + "'";
}

class Corpus
{
public:
    Corpus()
    {
        GDALAllRegister();
        // Every ring OGR reads stays a polygon of its own, in record order:
        // how OGR would group them is no part of the records compared.
        CPLSetConfigOption("OGR_ORGANIZE_POLYGONS", "SKIP");
        // OGR's warnings (such a polygon layer read as multipolygons) say
        // nothing the comparisons do not.
        CPLSetErrorHandler(CPLQuietErrorHandler);
    }

    std::string check(const Corpus_text& t, std::string& skip)
    {
        Corpus_operand operand;
        const std::string unread = read_corpus_operand(t.text, geos_, operand, skip);
        if (!skip.empty() || !unread.empty())
            return unread;
        std::shared_ptr<Geometry> engine = operand.engine;
        if (engine->has_attribute(Semantics::m)) {
            engine = engine->clone();
            engine->drop_attribute(Semantics::m);
        }
        const Shape expected = shape_of(*engine);
        std::string failure = ogr_written(operand, expected);
        if (failure.empty())
            failure = engine_written(*engine, expected);
        if (!failure.empty())
            return failure;
        if (const char* reason = off_the_grid(expected)) {
            skip = reason;
            return {};
        }
        return through_se_shape(*engine, expected);
    }

private:
    // (a) GEOS's reading written by OGR, the record read by the engine.
    std::string ogr_written(const Corpus_operand& operand, const Shape& expected) const
    {
        const auto peer = geos_.without_empty_parts(operand.peer.get());
        auto wkb = geos_.write_wkb(peer.get(), true);
        OGRGeometryH given = nullptr;
        if (OGR_G_CreateFromWkb(wkb.data(), nullptr, &given, int(wkb.size())) != OGRERR_NONE)
            return "OGR cannot read GEOS's WKB";
        const std::string path = folder + "/a.shp";
        GDALDatasetH ds
            = GDALCreate(GDALGetDriverByName("ESRI Shapefile"), path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
        OGRLayerH layer = ds ? GDALDatasetCreateLayer(
                              ds, "a", nullptr, layer_type(expected.kind, expected.z, expected.z), nullptr)
                             : nullptr;
        bool written = false;
        if (layer) {
            OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
            OGR_F_SetGeometryDirectly(feature, given);
            given = nullptr;
            written = OGR_L_CreateFeature(layer, feature) == OGRERR_NONE;
            OGR_F_Destroy(feature);
        }
        OGR_G_DestroyGeometry(given);
        if (ds)
            GDALClose(ds);
        if (!written) {
            VSIRmdirRecursive(folder.c_str());
            return "OGR cannot write it to a shapefile";
        }
        vsi_l_offset size = 0;
        const GByte* data = VSIGetMemFileBuffer(path.c_str(), &size, FALSE);
        const std::vector<std::uint8_t> file(data, data + size);
        VSIRmdirRecursive(folder.c_str());
        const auto records = shp_records(file);
        if (records.size() != 1)
            return "OGR's shapefile holds " + std::to_string(records.size()) + " records";
        std::vector<std::uint8_t> bytes(file.begin() + std::ptrdiff_t(records[0].offset),
            file.begin() + std::ptrdiff_t(records[0].offset + records[0].size));
        Byte_buffer record(std::int32_t(bytes.size()), bytes.data());
        std::shared_ptr<Geometry> read;
        try {
            read = Operator_import_from_vexa_shape::local()->execute(0, 0, record, nullptr);
        } catch (const Vexa_runtimecore::Common::Exception& e) {
            return "the engine cannot read OGR's record: " + what(e);
        }
        if (!read)
            return expected.parts.empty() ? std::string() : "the engine reads OGR's record as the null shape";
        const Shape got = without_missing_m(shape_of(*read));
        if (!same_up_to_ring_direction(got, expected))
            return "the engine reads OGR's record as " + engine_form(got);
        return {};
    }

    // (b) The engine's record of the geometry read by OGR.
    std::string engine_written(const Geometry& engine, const Shape& expected) const
    {
        std::shared_ptr<Geometry> geometry = engine.clone();
        if (expected.z)
            geometry->add_attribute(Semantics::m);
        std::shared_ptr<Byte_buffer> record;
        try {
            record = Operator_export_to_vexa_shape::local()->execute(0, geometry, nullptr);
        } catch (const Vexa_runtimecore::Common::Exception& e) {
            return "the engine cannot write its shape buffer: " + what(e);
        }
        Shp_files files;
        files.add(record->data, std::size_t(record->size));
        const int code = record->data[0];
        std::vector<std::uint8_t> shp = files.shp(code);
        std::vector<std::uint8_t> shx = files.shx(code);
        const std::string path = folder + "/b.shp";
        VSIFCloseL(VSIFileFromMemBuffer(path.c_str(), shp.data(), vsi_l_offset(shp.size()), FALSE));
        VSIFCloseL(VSIFileFromMemBuffer((folder + "/b.shx").c_str(), shx.data(), vsi_l_offset(shx.size()), FALSE));
        static const char* const drivers[] = { "ESRI Shapefile", nullptr };
        GDALDatasetH ds = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR, drivers, nullptr, nullptr);
        std::string failure;
        if (!ds) {
            failure = "OGR cannot open the engine's record as a shapefile";
        } else {
            OGRLayerH layer = GDALDatasetGetLayer(ds, 0);
            OGR_L_ResetReading(layer);
            OGRFeatureH feature = OGR_L_GetNextFeature(layer);
            // Only x, y and z are compared: OGR reads M values that are all
            // missing as a record without M, and reports them as 0.
            const Shape got
                = shape_of_ogr(feature ? OGR_F_GetGeometryRef(feature) : nullptr, expected.kind, expected.z, false);
            if (!same_up_to_ring_direction(got, expected))
                failure = "OGR reads the engine's record as " + engine_form(got);
            if (feature)
                OGR_F_Destroy(feature);
            GDALClose(ds);
        }
        VSIRmdirRecursive(folder.c_str());
        return failure;
    }

    // (c) The se-shape record read back.
    static std::string through_se_shape(const Geometry& engine, const Shape& expected)
    {
        std::shared_ptr<Byte_buffer> record;
        try {
            record = Operator_export_to_se_shape::local()->execute(engine, 0, grid, nullptr, nullptr);
        } catch (const Empty_geometry_exception& e) {
            // The record has no form for an empty geometry with Z.
            if (expected.parts.empty() && expected.z)
                return {};
            return "the engine cannot write its se-shape record: " + what(e);
        } catch (const Vexa_runtimecore::Common::Exception& e) {
            return "the engine cannot write its se-shape record: " + what(e);
        }
        if (expected.parts.empty() && expected.z)
            return "the engine writes an empty geometry with Z as an se-shape record";
        std::shared_ptr<Geometry> read;
        try {
            read = Operator_import_from_se_shape::local()->execute(grid, *record, nullptr);
        } catch (const Vexa_runtimecore::Common::Exception& e) {
            return "the engine cannot read its se-shape record: " + what(e);
        }
        if (!read)
            return "the engine reads its se-shape record as nothing";
        const Shape got = shape_of(*read);
        if (!same_up_to_ring_direction(got, expected))
            return "the engine reads its se-shape record as " + engine_form(got);
        return {};
    }

    Geos_formats geos_;
};

} // namespace

int main(int argc, char** argv)
{
    Corpus corpus;
    return run_corpus(argc, argv, "engine_geometry_shape_corpus",
        [&](const Corpus_text& t, std::string& skip) { return corpus.check(t, skip); });
}
