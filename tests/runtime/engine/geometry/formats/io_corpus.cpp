// engine_geometry_io_corpus <folder>
//
// Every geometry text of the peer's XML case files below the folder (the
// <a> and <b> operands, WKT or hexadecimal WKB), read by the engine as the
// XML runner reads it and by GEOS:
//   - the two readings agree: the engine's WKT and its WKB in both byte
//     orders, read by GEOS, give GEOS's own reading (normalized, equal at
//     tolerance 0 and in Z, less the empty elements the engine drops);
//   - the engine's geometry comes back unchanged through each of its own
//     formats: WKT, and WKB in both byte orders.
// Texts that cannot take part are skipped, each with its reason in the table
// below. The last line is "N passed, M failed, K skipped"; the exit status is
// 1 when a text failed, 2 when the folder could not be read.

#include "geometry/formats/Geos_formats.h"
#include "geometry/formats/geometry_text.h"
#include "geometry/support/Xml_operand.h"
#include "geometry/xml_runner/Xml_case_file.h"

#include "common/errors/Exception.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/formats/format_flags.h"
#include "geometry/formats/wkb/Operator_export_to_WKB.h"
#include "geometry/formats/wkb/Operator_import_from_WKB.h"
#include "geometry/formats/wkt/Operator_export_to_WKT.h"
#include "geometry/formats/wkt/Operator_import_from_WKT.h"
#include "geometry/model/Geometry.h"
#include "geometry/operators/Byte_buffer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

// Why a text is not run, in the order the reasons are tested.
const char* const skip_collection = "GEOMETRYCOLLECTION: the engine has no geometry for it";
const char* const skip_ring
    = "LINEARRING: no keyword of the engine's WKT (the XML runner reads it as a closed LINESTRING)";
const char* const skip_extended
    = "extended WKB (an SRID or flag bits above the ISO codes): the engine's reader reads ISO WKB only";
const char* const skip_geos = "GEOS refuses the text";
const char* const skip_nan
    = "NaN ordinates: GEOS compares NaN unequal to itself (and the engine's point with a NaN ordinate is empty)";
// GeoJSON joins the round trips with its reader and writer, and with it the
// skip of geometries with M but no Z, which GeoJSON cannot carry.

struct Text
{
    std::string text;
    std::string where; // file:line of its first use
};

std::vector<std::uint8_t> bytes_of_hex(const std::string& hex)
{
    std::vector<std::uint8_t> bytes(hex.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
    return bytes;
}

// The WKB type code of a hexadecimal text, in its own byte order.
std::uint32_t hex_type(const std::string& hex)
{
    const auto bytes = bytes_of_hex(hex.substr(0, 10));
    if (bytes.size() < 5)
        return 0;
    return bytes[0] == 1 ? std::uint32_t(bytes[1] | bytes[2] << 8 | bytes[3] << 16 | std::uint32_t(bytes[4]) << 24)
                         : std::uint32_t(bytes[4] | bytes[3] << 8 | bytes[2] << 16 | std::uint32_t(bytes[1]) << 24);
}

bool has_nan(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text.find("nan") != std::string::npos;
}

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
    std::string check(const Text& t, std::string& skip)
    {
        const std::string keyword = operand_keyword(t.text);
        const std::uint32_t type = keyword == "HEX" ? hex_type(t.text) : 0;
        if (keyword == "GEOMETRYCOLLECTION" || (keyword == "HEX" && type % 1000 == 7)) {
            skip = skip_collection;
            return {};
        }
        if (keyword == "LINEARRING") {
            skip = skip_ring;
            return {};
        }
        if (keyword == "HEX" && (type & 0xE0000000u) != 0) {
            skip = skip_extended;
            return {};
        }
        if (keyword != "HEX" && has_nan(t.text)) {
            skip = skip_nan;
            return {};
        }
        const auto peer = keyword == "HEX" ? geos_.read_hex(t.text) : geos_.read_wkt(t.text);
        if (!peer) {
            skip = skip_geos;
            return {};
        }
        std::shared_ptr<Geometry> engine;
        try {
            engine = read_xml_operand(t.text);
        } catch (const Vexa_runtimecore::Common::Exception& e) {
            return std::string("the engine cannot read it: ") + e.what() + " " + e.message();
        }
        const auto expected = geos_.without_empty_parts(peer.get());
        const int form = form_of(keyword, type % 1000);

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
        return {};
    }

private:
    Geos_formats geos_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: engine_geometry_io_corpus <folder of XML case files>\n";
        return 2;
    }
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(argv[1], error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".xml")
            files.push_back(it->path());
    if (error || files.empty()) {
        std::cerr << "engine_geometry_io_corpus: no XML case files in " << argv[1] << "\n";
        return 2;
    }
    std::sort(files.begin(), files.end());

    // Each text once, at its first use.
    std::vector<Text> texts;
    std::set<std::string> seen;
    for (const auto& file : files) {
        Xml_case_file cases;
        try {
            cases = Xml_case_file::read(file.string());
        } catch (const std::exception& e) {
            std::cerr << "engine_geometry_io_corpus: " << e.what() << "\n";
            return 2;
        }
        for (const auto& run : cases.runs)
            for (const auto& c : run.cases)
                for (const std::string* text : { &c.a, &c.b })
                    if (!text->empty() && seen.insert(*text).second)
                        texts.push_back({ *text, file.filename().string() + ":" + std::to_string(c.line) });
    }

    Corpus corpus;
    int passed = 0;
    int failed = 0;
    std::map<std::string, int> skipped;
    for (const Text& t : texts) {
        std::string skip;
        const std::string failure = corpus.check(t, skip);
        if (!skip.empty()) {
            ++skipped[skip];
        } else if (failure.empty()) {
            ++passed;
        } else {
            ++failed;
            std::cout << t.where << ": FAILED: " << failure << "\n  text: " << t.text.substr(0, 300) << "\n";
        }
    }
    int skips = 0;
    for (const auto& [reason, count] : skipped) {
        std::cout << "skipped " << count << ": " << reason << "\n";
        skips += count;
    }
    std::cout << passed << " passed, " << failed << " failed, " << skips << " skipped\n";
    return failed == 0 ? 0 : 1;
}
