/*
 * Checks how paths record their verbs and points, and the bounds that follow from them. The tests
 * build small paths and compare the stored lists directly, so they also fix what the path adds on
 * its own, such as a move after a close or the line that joins an arc. The last test covers
 * appending and transforming through a matrix.
 */
#include "hal/kit/Path.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Path_test {

namespace Kit = Vexa_runtimecore::Kit;
using Verb = Kit::Path::Verb;

TEST(Path, verbs_points_and_bounds)
{
    Kit::Path path;
    EXPECT_TRUE(path.is_empty());
    EXPECT_EQ(path.bounds(), Kit::Rect());
    path.move_to(1, 2);
    path.line_to(5, 2);
    path.quad_to(9, -3, 4, 4);
    path.cubic_to(0, 10, -2, 3, 1, 2);
    path.close();
    EXPECT_EQ(path.verbs(), (std::vector<Verb> { Verb::move, Verb::line, Verb::quad, Verb::cubic, Verb::close }));
    // One point each for the move and the line, two for the quad, three for the cubic and none for
    // the close.
    EXPECT_EQ(path.points().size(), 7u);
    // Control points count: the bounds cover them all.
    EXPECT_EQ(path.bounds(), (Kit::Rect { -2, -3, 9, 10 }));
    path.reset();
    EXPECT_TRUE(path.is_empty());
}

TEST(Path, a_line_after_close_starts_at_the_contour_start)
{
    Kit::Path path;
    path.move_to(3, 4);
    path.line_to(8, 4);
    path.close();
    path.line_to(8, 9);
    EXPECT_EQ(path.verbs(), (std::vector<Verb> { Verb::move, Verb::line, Verb::close, Verb::move, Verb::line }));
    // The inserted move is the third point, after (3, 4) and (8, 4); the new line's (8, 9) follows
    // it.
    EXPECT_EQ(path.points()[2], (Kit::Point { 3, 4 }));
}

TEST(Path, ovals_circles_and_arcs_stay_on_the_ellipse)
{
    Kit::Path path;
    path.add_circle(10, 20, 5);
    ASSERT_EQ(path.verbs().front(), Verb::move);
    EXPECT_EQ(path.points().front(), (Kit::Point { 15, 20 }));
    EXPECT_EQ(path.bounds().left, 5);
    EXPECT_EQ(path.verbs().back(), Verb::close);
    // The four quarter cubics end on the circle.
    for (std::size_t i = 3; i < path.points().size(); i += 3) {
        // Point 0 is the move and each cubic adds two control points and an end, so every third
        // index is an end on the curve.
        const Kit::Point p = path.points()[i];
        EXPECT_NEAR(std::hypot(p.x - 10, p.y - 20), 5, 1e-4);
    }

    Kit::Path arc;
    arc.move_to(0, 0);
    // Angles run clockwise from the right: 90 is (10, 10) and a further 90 ends at (0, 5).
    arc.arc_to({ 0, 0, 20, 10 }, 90, 90);
    EXPECT_EQ(arc.verbs(), (std::vector<Verb> { Verb::move, Verb::line, Verb::cubic }));
    EXPECT_NEAR(arc.points()[1].x, 10, 1e-5); // the bottom of the oval, joined by a line
    EXPECT_NEAR(arc.points()[1].y, 10, 1e-5);
    EXPECT_NEAR(arc.points().back().x, 0, 1e-5);
    EXPECT_NEAR(arc.points().back().y, 5, 1e-5);
}

TEST(Path, add_path_and_transform_map_points)
{
    Kit::Path square;
    square.add_rect({ 0, 0, 2, 2 });
    Kit::Path path;
    path.add_path(square, Kit::Matrix::translate(10, 0));
    path.add_path(path, Kit::Matrix::scale(1, 3)); // itself, safely
    // The first square spans y 0 to 2 and its scaled copy 0 to 6; the bounds cover both.
    EXPECT_EQ(path.bounds(), (Kit::Rect { 10, 0, 12, 6 }));
    path.transform(Kit::Matrix::translate(-10, 1));
    EXPECT_EQ(path.bounds(), (Kit::Rect { 0, 1, 2, 7 }));
    path.set_fill_type(Kit::Fill_type::even_odd);
    EXPECT_EQ(path.fill_type(), Kit::Fill_type::even_odd);
}

} // namespace Path_test
