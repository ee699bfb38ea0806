/*
 * Builds, clones and measures strokes, and keeps a stroke's colour and pattern together. A set
 * pattern wins; without one, a solid pattern of the colour stands in, either kept in
 * default_pattern_ or made afresh for the caller.
 */
#include "cim_rasterizer/model/Stroke.h"

#include "cim_rasterizer/model/Marker.h"
#include "cim_rasterizer/model/Solid_pattern.h"
#include "cim_rasterizer/model/family_copy.h"

namespace Vexa_runtimecore::Cim_rasterizer {

Stroke::Stroke(std::shared_ptr<Marker> marker)
    : marker_(std::move(marker))
{ }

Stroke::Stroke(double width_, std::uint32_t color_, int cap_style, int join_style)
    : width(width_)
    , color(color_)
    , capStyle(cap_style)
    , joinStyle(join_style)
{ }

std::shared_ptr<Stroke> Stroke::clone() const
{
    auto copy = std::make_shared<Stroke>();
    copy->width = width;
    copy->color = color;
    copy->capStyle = capStyle;
    copy->joinStyle = joinStyle;
    copy->miterLimit = miterLimit;
    copy->alignment = alignment;
    copy->lineStyle3D = lineStyle3D;
    copy->patternFollowsStroke = patternFollowsStroke;
    // Cloned, not shared, so that changing a pattern or marker of the copy does not reach this
    // stroke.
    copy->pattern_ = shared_clone(pattern_);
    copy->marker_ = shared_clone(marker_);
    // Carried along because the kept default may hold an earlier colour than `color` does now.
    copy->default_pattern_ = shared_clone(default_pattern_);
    return copy;
}

std::shared_ptr<Pattern> Stroke::get_pattern()
{
    if (pattern_)
        return pattern_;
    if (!default_pattern_)
        default_pattern_ = std::make_shared<Solid_pattern>(color);
    return default_pattern_;
}

std::shared_ptr<Pattern> Stroke::get_drawn_pattern() const
{
    if (pattern_)
        return pattern_;
    if (default_pattern_)
        return default_pattern_;
    return std::make_shared<Solid_pattern>(color);
}

void Stroke::set_pattern(std::shared_ptr<Pattern> pattern)
{
    // default_pattern_ is not touched here, so clearing the pattern brings back a default made
    // earlier.
    pattern_ = std::move(pattern);
    std::uint32_t solid = 0;
    if (pattern_ && pattern_->get_solid_color(solid))
        color = solid;
}

double stroke_half_width(double width, int cap_style, int join_style)
{
    // Width 4 gives 2 with round caps and joins, but about 2.83 as soon as the cap is square or
    // the join mitred.
    if (cap_style != Stroke::square && join_style != Stroke::miter)
        return width * 0.5;
    return width / 1.4142135623730951;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
