#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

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
};

// An op of the peer's case format, run through the engine's operator
// factory; its result is compared with the expected text by the runner.
struct Xml_op
{
    std::string_view name; // as the peer writes it; matched ignoring case
    // True when the result holds coordinates the op computed, which the peer
    // would round to a fixed precision model's grid.
    bool computes_coordinates;
    std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> (*run)(const Xml_op_call& call);
};

// Null for an op the runner does not know (yet).
const Xml_op* find_xml_op(std::string_view name);
