#pragma once

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

class Marker;
class Pattern;

// The description of a line: width, colour or pattern, caps and joins, and
// for prepared strokes the tile marker repeated along it.
class Stroke
{
public:
    enum Cap_style : int { butt = 0, round_cap = 1, square = 2, hollow_butt = 3, hollow_flat = 4 };
    enum Join_style : int { miter = 0, round_join = 1, bevel = 2 };
    // Value 1 is spelled "Light" in the JSON.
    enum Alignment : int { left = 0, light = 1, center = 2 };
    enum Line_style_3D : int { tube = 0, strip = 1, wall = 2 };

    Stroke() = default;
    explicit Stroke(std::shared_ptr<Marker> marker);
    Stroke(double width, std::uint32_t color, int cap_style, int join_style);

    // A deep copy: the values, and clones of the pattern, the marker and the
    // default pattern.
    std::shared_ptr<Stroke> clone() const;

    // The pattern, or else the solid pattern of `color` made on the first
    // call and kept, even when `color` changes later.
    std::shared_ptr<Pattern> get_pattern();
    // What get_pattern answers, without making and keeping the default: a
    // solid pattern of `color` made for the caller until then.
    std::shared_ptr<Pattern> get_drawn_pattern() const;
    // A solid pattern also sets `color`; null clears the pattern.
    void set_pattern(std::shared_ptr<Pattern> pattern);
    const std::shared_ptr<Marker>& get_marker() const { return marker_; }

    double width = 0;
    std::uint32_t color = 0;
    int capStyle = round_cap;
    int joinStyle = round_join;
    double miterLimit = 10;
    int alignment = center;
    int lineStyle3D = tube;
    bool patternFollowsStroke = true;

private:
    std::shared_ptr<Pattern> pattern_;
    std::shared_ptr<Marker> marker_;
    std::shared_ptr<Pattern> default_pattern_;
};

// How far a stroke of `width` reaches from its line: half the width, or
// the half diagonal where square caps or mitred joins can reach corners.
double stroke_half_width(double width, int cap_style, int join_style);

} // namespace Vexa_runtimecore::Cim_rasterizer
