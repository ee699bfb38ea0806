#pragma once

#include "cim_rasterizer/operators/Path_geometry_cursor.h"
#include "cim_rasterizer/operators/Path_walker.h"
#include "cim_rasterizer/operators/Pattern_template.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

class Geometric_effect;

// A wave along each path, of the path's own kind: a sine, a square or a
// triangle wave of peak-to-peak height A, or an irregular wave of three
// sines. The walk is fitted so that a whole number of periods lies between
// the path's ends and its control points. The irregular wave draws its
// phases afresh for every path: the effect's seed is kept but not applied.
class Operator_wave_cursor final : public Path_geometry_cursor
{
public:
    enum Waveform : int {
        sinus = 0,
        square = 1,
        triangle = 2,
        random = 3,
    };

    // Property indexes of the effect.
    static constexpr int period_property = 0;
    static constexpr int amplitude_property = 1;
    static constexpr int waveform_property = 2;
    static constexpr int seed_property = 3;

    // Above this many wave vertices a path is passed on unchanged: a tiny
    // period on a long path must not flood the drawing.
    static constexpr double max_vertices_per_path = 1e7;

    Operator_wave_cursor(
        std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double scale);

private:
    std::shared_ptr<Geometry::Geometry> process_path(
        const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index) override;
    void sine_wave(Geometry::Multi_path& wave, double length);
    // The cycles after the first one begin with their point on the path.
    void square_wave(Geometry::Multi_path& wave);
    void triangle_wave(Geometry::Multi_path& wave);

    double amplitude_;
    double period_;
    int waveform_;
    std::int32_t seed_;
    Pattern_template pattern_;
    bool has_pattern_ = false;
    Path_walker walker_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
