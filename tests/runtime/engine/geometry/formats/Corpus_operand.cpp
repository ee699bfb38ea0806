/*
 * Sorts a corpus text into one of three outcomes: skipped with a reason, failed in the engine, or
 * read by both libraries. The keyword, type code and GEOS reading are filled in while looking for
 * a reason to skip, and the engine reads the text only when there is none.
 */
#include "geometry/formats/Corpus_operand.h"

#include "geometry/support/Xml_operand.h"

#include "common/errors/Exception.h"
#include "geometry/model/Geometry.h"

#include <cctype>
#include <vector>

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

std::vector<std::uint8_t> bytes_of_hex(const std::string& hex)
{
    // Two digits make a byte; the division drops an odd last digit.
    std::vector<std::uint8_t> bytes(hex.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
    return bytes;
}

// The WKB type code of a hexadecimal text, in its own byte order.
std::uint32_t hex_type(const std::string& hex)
{
    // Ten digits cover the byte order mark and the four type bytes. A shorter text answers 0,
    // which matches none of the type tests below.
    const auto bytes = bytes_of_hex(hex.substr(0, 10));
    if (bytes.size() < 5)
        return 0;
    // Both 0107000000 and 0000000007 give 7: the first byte tells which end the type starts from.
    return bytes[0] == 1 ? std::uint32_t(bytes[1] | bytes[2] << 8 | bytes[3] << 16 | std::uint32_t(bytes[4]) << 24)
                         : std::uint32_t(bytes[4] | bytes[3] << 8 | bytes[2] << 16 | std::uint32_t(bytes[1]) << 24);
}

bool has_nan(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text.find("nan") != std::string::npos;
}

// The reason a text is skipped, or nothing.
std::string skip_reason(const std::string& text, const Geos_formats& geos, Corpus_operand& operand)
{
    operand.keyword = operand_keyword(text);
    const bool hex = operand.keyword == "HEX";
    operand.wkb_type = hex ? hex_type(text) : 0;
    // ISO codes add thousands for Z and M, so 7, 1007, 2007 and 3007 all leave 7. A collection
    // with high flag bits, such as 0x80000007, leaves 655 and falls through to the extended test.
    if (operand.keyword == "GEOMETRYCOLLECTION" || (hex && operand.wkb_type % 1000 == 7))
        return skip_collection;
    if (operand.keyword == "LINEARRING")
        return skip_ring;
    if (hex && (operand.wkb_type & 0xE0000000u) != 0)
        return skip_extended;
    if (!hex && has_nan(text))
        return skip_nan;
    // The reading is kept in the operand, so GEOS parses a text once for both the test and the
    // later comparison.
    operand.peer = hex ? geos.read_hex(text) : geos.read_wkt(text);
    if (!operand.peer)
        return skip_geos;
    return {};
}

} // namespace

std::string read_corpus_operand(
    const std::string& text, const Geos_formats& geos, Corpus_operand& operand, std::string& skip)
{
    skip = skip_reason(text, geos, operand);
    if (!skip.empty())
        return {};
    try {
        operand.engine = read_xml_operand(text);
    } catch (const Vexa_runtimecore::Common::Exception& e) {
        // Only engine exceptions become a failure text; others pass through to the caller.
        return std::string("the engine cannot read it: ") + e.what() + " " + e.message();
    }
    return {};
}
