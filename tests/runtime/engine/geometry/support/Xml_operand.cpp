/*
 * Reads and writes operand texts through the engine's own operators. read_xml_operand sorts the
 * trimmed text by its keyword: hexadecimal digits go to read_hex, which removes a spatial
 * reference id first, and the rest goes to the WKT reader, with a second attempt for untagged z. A
 * ring is closed only after it has been read as a line.
 */
#include "geometry/support/Xml_operand.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/formats/format_flags.h"
#include "geometry/formats/wkb/Operator_import_from_WKB.h"
#include "geometry/formats/wkt/Operator_export_to_WKT.h"
#include "geometry/formats/wkt/Operator_import_from_WKT.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/operators/Byte_buffer.h"

#include <cctype>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Takes an even number of hexadecimal digits and nothing else. A tag such as POINT has letters
// beyond F, so WKT does not pass.
bool is_hex(std::string_view text)
{
    if (text.empty() || text.size() % 2 != 0)
        return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::size_t keyword_end(std::string_view text)
{
    std::size_t end = 0;
    while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])))
        ++end;
    return end;
}

// Some cases give their operands in the extended form with a spatial
// reference id: a flag in the type word and four bytes after it. The id means
// nothing to the planar ops, so the operand is read as plain WKB.
void drop_srid(std::vector<std::uint8_t>& bytes)
{
    constexpr std::uint32_t srid_flag = 0x20000000;
    // Byte 0 gives the byte order, bytes 1 to 4 the type word and bytes 5 to 8 the id, so a
    // shorter text cannot hold one.
    if (bytes.size() < 9)
        return;
    const bool little_endian = bytes[0] == 1;
    std::uint32_t type = 0;
    // Picks the byte of weight 8 * i in either byte order, and the loop below writes back by the
    // same rule. The little-endian bytes 01 00 00 20 read as 0x20000001 and, with the flag
    // cleared, are stored as 01 00 00 00.
    for (int i = 0; i < 4; ++i)
        type |= std::uint32_t(bytes[std::size_t(little_endian ? 1 + i : 4 - i)]) << (8 * i);
    if ((type & srid_flag) == 0)
        return;
    type &= ~srid_flag;
    for (int i = 0; i < 4; ++i)
        bytes[std::size_t(little_endian ? 1 + i : 4 - i)] = std::uint8_t(type >> (8 * i));
    // Plain WKB continues right after the type word, so the id's four bytes are cut out and the
    // rest moves up.
    bytes.erase(bytes.begin() + 5, bytes.begin() + 9);
}

std::shared_ptr<Geometry> read_hex(std::string_view text)
{
    std::vector<std::uint8_t> bytes(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t(std::stoi(std::string(text.substr(2 * i, 2)), nullptr, 16));
    drop_srid(bytes);
    Byte_buffer buffer(std::int32_t(bytes.size()), bytes.data());
    return Operator_import_from_WKB::local()->execute(skip_simplicity_record, 0, buffer, nullptr);
}

// The numbers of the first vertex, when the text has no tag: the peer reads
// three as x, y, z.
int first_vertex_numbers(std::string_view text)
{
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos)
        return 0;
    std::size_t at = open;
    while (at < text.size() && (text[at] == '(' || std::isspace(static_cast<unsigned char>(text[at]))))
        ++at;
    const std::size_t end = text.find_first_of(",)", at);
    // A number counts where a non-blank follows a blank or the start, so ((1 2 3, 4 5 6)) gives 3.
    // Without a comma or closing bracket end is npos, and the size test stops the loop.
    int numbers = 0;
    bool in_number = false;
    for (std::size_t i = at; i < end && i < text.size(); ++i) {
        const bool blank = std::isspace(static_cast<unsigned char>(text[i])) != 0;
        numbers += !blank && !in_number ? 1 : 0;
        in_number = !blank;
    }
    return numbers;
}

} // namespace

std::string operand_keyword(std::string_view text)
{
    text = trimmed(text);
    if (is_hex(text))
        return "HEX";
    std::string keyword(text.substr(0, keyword_end(text)));
    for (char& c : keyword)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return keyword;
}

std::shared_ptr<Geometry> read_xml_operand(std::string_view text)
{
    text = trimmed(text);
    const std::string keyword = operand_keyword(text);
    if (keyword == "HEX")
        return read_hex(text);
    // The empty collection stops here too; Expected_geometry looks for it before it calls this
    // function.
    if (keyword == "GEOMETRYCOLLECTION")
        throw Xml_operand_skip("GEOMETRYCOLLECTION has no engine geometry");
    const bool ring = keyword == "LINEARRING";
    const std::string_view rest = text.substr(keyword_end(text));
    std::shared_ptr<Geometry> geometry;
    const auto reader = Operator_import_from_WKT::local();
    // The text is first tried as written. Only when the reader rejects it and its first vertex has
    // three numbers is a tag added, so that POINT (1 2 3) is read as POINT Z (1 2 3); other
    // rejections are passed on.
    try {
        geometry
            = reader->execute(skip_simplicity_record, 0, (ring ? "LINESTRING" : keyword) + std::string(rest), nullptr);
    } catch (const Vexa_runtimecore::Common::Invalid_argument_exception&) {
        // The peer's three numbers without a tag.
        if (first_vertex_numbers(rest) != 3)
            throw;
        geometry = reader->execute(
            skip_simplicity_record, 0, (ring ? "LINESTRING" : keyword) + " Z" + std::string(rest), nullptr);
    }
    if (ring && geometry && !geometry->is_empty()) {
        auto& path = static_cast<Multi_path&>(*geometry);
        const auto& impl = static_cast<const Multi_path_impl&>(*path.get_impl());
        // A closed path implies its last segment, so a stored closing vertex has to go first or it
        // would appear twice: (0 0, 0 6, 6 6, 6 0, 0 0) keeps four vertices. The size test stops a
        // single vertex from being compared with itself and removed.
        if (path.get_path_size(0) > 1 && impl.get_xy(0) == impl.get_xy(path.get_path_end(0) - 1))
            path.remove_point(0, path.get_path_size(0) - 1);
        path.close_all_paths();
    }
    return geometry;
}

std::string write_xml_result(const Geometry& g)
{
    int flags = 0;
    if (g.get_type() == Geometry_type::Polyline && static_cast<const Multi_path&>(g).get_path_count() == 1)
        flags = as_line_string;
    // Exterior rings are counted, not paths, so a polygon with holes is still written as a
    // POLYGON.
    if (g.get_type() == Geometry_type::Polygon
        && static_cast<const Multi_path_impl&>(*g.get_impl()).get_exterior_ring_count() == 1)
        flags = as_polygon;
    return Operator_export_to_WKT::local()->execute(flags, g, nullptr);
}
