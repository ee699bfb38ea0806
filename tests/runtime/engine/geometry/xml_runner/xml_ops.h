#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

// What an op of the peer's XML cases gets: the case's geometries and the
// op's attributes (arg1, arg2, ...). The accessors throw std::invalid_argument
// for an argument that is missing or malformed, a fault of the case file.
struct Xml_op_call
{
    std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> a;
    std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> b; // null when the case has none
    const std::map<std::string, std::string>* arguments = nullptr;

    // The geometry an argument names: "A" or "B", in either case.
    std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> geometry(const std::string& argument) const;
    double number(const std::string& argument) const;
    // "true" or "false", in any letter case.
    bool flag(const std::string& argument) const;
};

// An overlay's answer: its parts (null entries for dimensions it did not
// produce), compared with the expected geometry as point sets.
struct Xml_point_set
{
    std::vector<std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>> parts;
};

// A buffer's answer with the distance and the vertices of its full circles,
// compared by the peer's buffer rule or, where the two sides' chords lie in
// other directions, by the deviation those chords allow.
struct Xml_buffer_area
{
    std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> area;
    double distance = 0.0;
    int circle_vertices = 0;
};

// What an op answers: a geometry, a number (compared within 1e-12 relative),
// a truth value ("true" or "false"), an overlay's point set or a buffer.
using Xml_op_result = std::variant<std::shared_ptr<Vexa_runtimecore::Geometry::Geometry>, double, bool,
    Xml_point_set, Xml_buffer_area>;

// An op of the peer's case format, run through the engine's operator
// factory; its result is compared with the expected text by the runner.
struct Xml_op
{
    std::string_view name; // as the peer writes it; matched ignoring case
    // True when the result holds coordinates the op computed, which the peer
    // would round to a fixed precision model's grid.
    bool computes_coordinates;
    Xml_op_result (*run)(const Xml_op_call& call);
    // Why a call is not run, where the engine's specified answer differs
    // from the peer's on purpose; null when every call runs.
    std::optional<std::string> (*skip)(const Xml_op_call& call) = nullptr;
};

// Null for an op the runner does not know (yet).
const Xml_op* find_xml_op(std::string_view name);
