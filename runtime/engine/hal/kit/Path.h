#pragma once

#include "hal/kit/Matrix.h"
#include "hal/kit/Point.h"
#include "hal/kit/Rect.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Kit {

enum class Fill_type { winding, even_odd };

// Contours of lines and Bézier curves in single precision. Points that a verb
// takes follow each other in points(): move 1, line 1, quad 2, cubic 3,
// close 0.
class Path
{
public:
    enum class Verb : std::uint8_t { move, line, quad, cubic, close };

    void move_to(float x, float y);
    void line_to(float x, float y);
    void quad_to(float x1, float y1, float x2, float y2);
    void cubic_to(float x1, float y1, float x2, float y2, float x3, float y3);
    // Appends the arc of the oval inscribed in `oval` from `start_degrees`
    // over `sweep_degrees` (clockwise on screen for positive sweeps), joined
    // to the contour by a line, or starting a new one when there is none or
    // `force_move_to` is set.
    void arc_to(const Rect& oval, float start_degrees, float sweep_degrees, bool force_move_to = false);
    void close();

    // Closed contours, clockwise on screen, starting at the top-left corner
    // (the rectangle) or the rightmost point (ovals).
    void add_rect(const Rect& rect);
    void add_oval(const Rect& oval);
    void add_circle(float cx, float cy, float radius);
    void add_path(const Path& other, const Matrix& matrix = Matrix());

    Fill_type fill_type() const { return fill_type_; }
    void set_fill_type(Fill_type type) { fill_type_ = type; }

    // Maps every point (curve control points included) through the matrix.
    void transform(const Matrix& matrix);

    // The bounds of all points, control points included; empty at the origin
    // for an empty path.
    Rect bounds() const;
    bool is_empty() const { return verbs_.empty(); }
    void reset();

    const std::vector<Verb>& verbs() const { return verbs_; }
    const std::vector<Point>& points() const { return points_; }

private:
    void ensure_contour();

    std::vector<Verb> verbs_;
    std::vector<Point> points_;
    Fill_type fill_type_ = Fill_type::winding;
    // Where a drawing verb without a move starts: the last move's point.
    Point contour_start_;
    bool in_contour_ = false;
};

} // namespace Vexa_runtimecore::Kit
