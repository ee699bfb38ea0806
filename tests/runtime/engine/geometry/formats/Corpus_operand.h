#pragma once

#include "geometry/formats/Geos_formats.h"

#include <cstdint>
#include <string>

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

// A geometry text of the peer's XML cases as the format suites take it: the
// io corpus and every suite built on it skip the same texts for the same
// reasons, and read the others alike.

struct Corpus_operand
{
    std::string keyword; // operand_keyword of the text: "HEX" for hexadecimal WKB
    std::uint32_t wkb_type = 0; // a HEX text's WKB type code, in its own byte order
    Geos_formats::Owned peer; // GEOS's reading of the text
    std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> engine; // the engine's, as the XML runner reads it
};

// Reads the text both ways. A text that cannot take part sets skip to the
// reason; one the engine cannot read answers that failure; otherwise the
// answer is empty and the operand filled in.
std::string read_corpus_operand(
    const std::string& text, const Geos_formats& geos, Corpus_operand& operand, std::string& skip);
