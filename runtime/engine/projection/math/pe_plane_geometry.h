#pragma once

// Small plane-geometry tests of the grid-based transformations.

// Orientation of P2 seen from P0 along P0→P1: +1 left, -1 right, 0 collinear.
// For collinear points the code tells which lies between: 5 P0, 4 P1, 3 P2;
// 6 when one of the vectors from P0 has zero length; 0 otherwise.
void pe_orientation2d(double x0, double y0, double x1, double y1, double x2, double y2, int* orientation, int* code);
// 1 when Q lies inside or on the triangle P0 P1 P2, else 0.
int pe_point_in_triangle(double x0, double y0, double x1, double y1, double x2, double y2, double qx, double qy);
// min and max of (x, y) pairs; (0, 0) for no points; nothing with a null min
// or max.
void pe_points_extent(const double* points, int count, double* min, double* max);
// 1 for a null box (xmin, ymin, xmax, ymax) or one without width or height.
int pe_extent_is_degenerate(const double* box);
