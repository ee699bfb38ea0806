#pragma once

#include "geometry/support/Feature_parts.h"

#include <string>

// A geometry in the geometry peer's normal form, so that results which differ
// only in what the peer does not count as a difference compare equal: a
// ring, or a path whose ends meet, starts at its least vertex (least x, then
// least y) and runs clockwise (an exterior ring) or counter-clockwise (a
// hole); an open path runs from its lesser end; holes and the parts of a
// multi-part geometry are sorted (fewer vertices first, then by coordinates).
class Normal_form
{
public:
    // Throws std::invalid_argument where Feature_parts has no form.
    explicit Normal_form(const Vexa_runtimecore::Geometry::Geometry& g);

    bool is_empty() const { return parts_.parts.empty(); }
    const Feature_parts& parts() const { return parts_; }

    // True when this (the actual result) and expected are of one kind and
    // shape and every x and y lies within relative_tolerance times the
    // largest |x| or |y| of the two, every z (when expected has z) within it
    // times the largest |z|. Otherwise false, with the first difference in why.
    bool matches(const Normal_form& expected, double relative_tolerance, std::string& why) const;

private:
    Feature_parts parts_;
};
