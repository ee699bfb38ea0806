#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

// The geometry texts of the peer's XML cases, read and written by the
// engine's own WKT and WKB operators.

// A text the engine has no geometry for (a GEOMETRYCOLLECTION): its cases
// are skipped, with the message as the reason.
class Xml_operand_skip : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads WKT with the WKT reader and hexadecimal WKB with the WKB reader,
// both with skip_simplicity_record: an operand is not known to be simple.
// Two forms of the peer's are adapted first: a LINEARRING is read as a
// LINESTRING whose one path is then closed (its closing vertex dropped), and
// a third number without a Z tag is read as z. The readers' exceptions pass.
std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> read_xml_operand(std::string_view text);

// The WKT writer's text for messages: a polyline of one path as a
// LINESTRING, a polygon of one exterior ring as a POLYGON, else the multi
// forms.
std::string write_xml_result(const Vexa_runtimecore::Geometry::Geometry& g);

// The text without blanks around it, its keyword (the leading letters) in
// capitals, or "HEX" for hexadecimal WKB.
std::string operand_keyword(std::string_view text);
