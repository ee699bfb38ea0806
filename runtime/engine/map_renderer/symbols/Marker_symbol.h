#pragma once

#include "map_renderer/symbols/Symbol_2D.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

// A symbol drawn at points, sized and moved in points. Every setter stores a
// value that differs and then drops the cached rasterizer symbols.
class Marker_symbol : public Symbol_2D
{
public:
    enum Angle_alignment : int { screen = 0, map = 1 };

    virtual void set_width(float width);
    virtual void set_height(float height);
    float width() const { return width_; }
    float height() const { return height_; }
    void set_angle(double angle);
    double angle() const { return angle_; }
    void set_offsets(float x, float y);
    void set_xoffset(float x);
    void set_yoffset(float y);
    float xoffset() const { return xoffset_; }
    float yoffset() const { return yoffset_; }
    void set_xanchor(float x);
    void set_yanchor(float y);
    float xanchor() const { return xanchor_; }
    float yanchor() const { return yanchor_; }
    void set_angle_alignment(int alignment);
    int angle_alignment() const { return angle_alignment_; }
    // Set by every marker: the texture of the marker's glyph gets a halo.
    std::uint8_t halo_flag() const { return halo_flag_; }
    // Labels clear it: their text symbols draw halos of their own.
    void set_halo_flag(std::uint8_t flag) { halo_flag_ = flag; }

    // The Symbol fields and every marker field.
    void assign_marker(const Marker_symbol& other);

protected:
    // Reads "angle", "xoffset", "yoffset" (numbers that are not finite are
    // ignored) and "angleAlignment" ("map" or screen) at the parser's value;
    // false for another key.
    bool read_placement_member(Common::JSON_parser& parser, const std::string& key);

    Marker_symbol(int type, Color color, float size);
    Marker_symbol(const Marker_symbol& other) = default;

private:
    float width_;
    float height_;
    int angle_alignment_ = screen;
    double angle_ = 0.0;
    float xoffset_ = 0.0f;
    float yoffset_ = 0.0f;
    float xanchor_ = 0.0f;
    float yanchor_ = 0.0f;
    std::uint8_t halo_flag_ = 1;
};

} // namespace Vexa_runtimecore::Map_renderer
