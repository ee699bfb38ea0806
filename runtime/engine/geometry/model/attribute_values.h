#pragma once

#include "geometry/base/Vertex_description.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// Semantics arguments are 0 to 7; anything else throws Out_of_range.
void check_semantics(int semantics);

// The values of a simple geometry's non-position components for description
// `to`, given those it held for `from`: `blocks` consecutive blocks (a point
// one, an envelope's minima and maxima two), each in description order. Values
// of semantics in both are kept, the others take their default. No array at
// all while `to` has only position.
std::vector<double> remap_attribute_values(
    const Vertex_description* from, const Vertex_description* to, const std::vector<double>& values, int blocks);

// The array of `blocks` blocks of the description's defaults (empty with only
// position).
std::vector<double> default_attribute_values(const Vertex_description* description, int blocks);

// Geometry slots shared by every class in terms of assign_vertex_description.
void merge_description_into(Geometry& geometry, const Vertex_description* description);
void add_attribute_to(Geometry& geometry, int semantics);
void drop_attribute_from(Geometry& geometry, int semantics);
void drop_all_attributes_of(Geometry& geometry);

// The word hash of a double: the exclusive-or of its two 32-bit halves,
// folded into a running 31-bit hash.
int hash_step(int hash, double value);

} // namespace Vexa_runtimecore::Geometry
