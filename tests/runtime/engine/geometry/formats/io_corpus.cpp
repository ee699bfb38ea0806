// engine_geometry_io_corpus <folder>
//
// Every geometry text of the peer's XML case files below the folder (the
// <a> and <b> operands, WKT or hexadecimal WKB), read by the engine as the
// XML runner reads it and by GEOS:
//   - the two readings agree: the engine's WKT and its WKB in both byte
//     orders, read by GEOS, give GEOS's own reading (normalized, equal at
//     tolerance 0 and in Z, less the empty elements the engine drops);
//   - the engine's geometry comes back unchanged through each of its own
//     formats: WKT, WKB in both byte orders, and GeoJSON (which carries no M
//     without Z: such geometries leave that leg out, counted at the end).
// Texts that cannot take part are skipped, each with its reason
// (Corpus_operand.cpp). The last line is "N passed, M failed, K skipped";
// the exit status is 1 when a text failed, 2 when the folder could not be
// read.

#include "geometry/formats/Corpus_operand.h"
#include "geometry/formats/Geos_formats.h"
#include "geometry/formats/corpus_runner.h"
#include "geometry/formats/geometry_text.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/formats/format_flags.h"
#include "geometry/formats/geojson/Operator_export_to_GeoJSON.h"
#include "geometry/formats/geojson/Operator_import_from_GeoJSON.h"
#include "geometry/formats/json/Map_geometry.h"
#include "geometry/formats/wkb/Operator_export_to_WKB.h"
#include "geometry/formats/wkb/Operator_import_from_WKB.h"
#include "geometry/formats/wkt/Operator_export_to_WKT.h"
#include "geometry/formats/wkt/Operator_import_from_WKT.h"
#include "geometry/model/Geometry.h"
#include "geometry/operators/Byte_buffer.h"

#include <ostream>
#include <string>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

// The form flag that writes the text's own keyword: its single forms where
// the text has one.
int form_of(const std::string& keyword, std::uint32_t wkb_kind)
{
    if (keyword == "LINESTRING" || wkb_kind == 2)
        return as_line_string;
    if (keyword == "POLYGON" || wkb_kind == 3)
        return as_polygon;
    return 0;
}

std::vector<std::uint8_t> engine_wkb(const Geometry& g, int flags, bool little_endian)
{
    const auto writer = Operator_export_to_WKB::local();
    std::vector<std::uint8_t> data(static_cast<std::size_t>(writer->execute(flags, g, nullptr, nullptr)));
    Byte_buffer buffer(std::int32_t(data.size()), data.data());
    buffer.little_endian = little_endian;
    writer->execute(flags, g, &buffer, nullptr);
    return data;
}

std::shared_ptr<Geometry> engine_from_wkb(std::vector<std::uint8_t> data)
{
    Byte_buffer buffer(std::int32_t(data.size()), data.data());
    return Operator_import_from_WKB::local()->execute(0, 0, buffer, nullptr);
}

class Corpus
{
public:
    // An empty answer when the text passed, else what failed.
    std::string check(const Corpus_text& t, std::string& skip)
    {
        Corpus_operand operand;
        const std::string unread = read_corpus_operand(t.text, geos_, operand, skip);
        if (!skip.empty() || !unread.empty())
            return unread;
        const auto& engine = operand.engine;
        const auto expected = geos_.without_empty_parts(operand.peer.get());
        const int form = form_of(operand.keyword, operand.wkb_type % 1000);

        const std::string wkt = Operator_export_to_WKT::local()->execute(form, *engine, nullptr);
        const auto from_wkt = geos_.read_wkt(wkt);
        if (!from_wkt || !geos_.same(from_wkt.get(), expected.get()))
            return "GEOS reads the engine's WKT otherwise: " + wkt;
        for (bool le : { true, false }) {
            const auto from_wkb = geos_.read_wkb(engine_wkb(*engine, form, le));
            if (!from_wkb || !geos_.same(from_wkb.get(), expected.get()))
                return std::string("GEOS reads the engine's WKB otherwise (") + (le ? "little" : "big") + " endian)";
        }

        const auto back = Operator_import_from_WKT::local()->execute(0, 0, wkt, nullptr);
        if (!geometry_text::same_up_to_ring_direction(back.get(), engine.get()))
            return "engine -> WKT -> engine gives " + geometry_text::describe(back);
        for (bool le : { true, false }) {
            const auto again = engine_from_wkb(engine_wkb(*engine, 0, le));
            if (!geometry_text::same_up_to_ring_direction(again.get(), engine.get()))
                return std::string("engine -> WKB (") + (le ? "little" : "big") + " endian) -> engine gives "
                    + geometry_text::describe(again);
        }

        if (engine->has_attribute(Semantics::m) && !engine->has_attribute(Semantics::z)) {
            ++geojson_left_out;
            return {};
        }
        const std::string geojson = Operator_export_to_GeoJSON::local()->execute(0, *engine, nullptr, nullptr);
        const auto from_geojson
            = Operator_import_from_GeoJSON::local()->execute_map_geometry(skip_simplicity_record, 0, geojson, nullptr);
        if (!from_geojson || !geometry_text::same_up_to_ring_direction(from_geojson->geometry.get(), engine.get()))
            return "engine -> GeoJSON -> engine gives "
                + (from_geojson ? geometry_text::describe(from_geojson->geometry) : std::string("nothing"));
        return {};
    }

    // Texts whose geometry has M but no Z, which GeoJSON cannot carry.
    int geojson_left_out = 0;

private:
    Geos_formats geos_;
};

} // namespace

int main(int argc, char** argv)
{
    Corpus corpus;
    return run_corpus(
        argc, argv, "engine_geometry_io_corpus",
        [&](const Corpus_text& t, std::string& skip) { return corpus.check(t, skip); },
        [&](std::ostream& out) {
            if (corpus.geojson_left_out > 0)
                out << "GeoJSON left out of " << corpus.geojson_left_out << ": M without Z\n";
        });
}
