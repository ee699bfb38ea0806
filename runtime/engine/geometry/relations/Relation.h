#pragma once

namespace Vexa_runtimecore::Geometry {

// The named relations as the relation engine takes them: bits, so that
// equals is contains and within together. Intersects has no code of its own
// at the operators (it is not disjoint); `intersects` is only what the raster
// test answers when the interiors certainly meet.
namespace Relation {
constexpr int contains = 1;
constexpr int within = 2;
constexpr int equals = 3;
constexpr int disjoint = 4;
constexpr int touches = 8;
constexpr int crosses = 16;
constexpr int overlaps = 32;
constexpr int intersects = 0x40000000;
} // namespace Relation

// Contains and within exchanged, for a pair asked in the other order.
constexpr int flip_relation(int relation)
{
    return relation == Relation::contains ? Relation::within
        : relation == Relation::within    ? Relation::contains
                                          : relation;
}

} // namespace Vexa_runtimecore::Geometry
