#pragma once

#include <QList>

namespace VexaRuntimeQt {

class Layer;

// Map resolutions (map units a pixel), kept sorted from the coarsest (element
// 0) to the finest. Values that are not positive numbers (NaN, zero,
// negative) are refused: a NaN would break the strict order the sort needs.
using Resolution_list = QList<double>;

// Whether the value may stand in a list.
bool is_valid_resolution(double resolution);

void append_resolution(Resolution_list& list, double resolution);
void append_resolutions(Resolution_list& list, const QList<double>& values);
// The position is Qt's insertion position; the list is sorted afterwards.
void insert_resolution(Resolution_list& list, int index, double resolution);
// Nothing outside 0..size-1.
void remove_resolution_at(Resolution_list& list, int index);
// Nothing on an empty list.
void remove_first_resolution(Resolution_list& list);
void remove_last_resolution(Resolution_list& list);
// The first element exactly equal; false when there is none.
bool remove_resolution(Resolution_list& list, double resolution);
// Nothing outside 0..size-1; a refused value leaves the element as it was.
void replace_resolution(Resolution_list& list, int index, double resolution);
// The layer's level resolutions; none without a layer or implementation.
void add_layer_resolutions(Resolution_list& list, const Layer* layer);

// The largest listed resolution below r that is not the same level as r
// (six significant digits); NaN when none.
double next_finer_resolution(const Resolution_list& list, double resolution);
// The smallest listed resolution above r that is not the same level; NaN
// when none.
double next_coarser_resolution(const Resolution_list& list, double resolution);
// The last element; NaN for an empty list.
double finest_resolution(const Resolution_list& list);
// Element 0; NaN for an empty list.
double coarsest_resolution(const Resolution_list& list);
// Whether two resolutions print the same with six significant digits.
bool same_resolution_level(double a, double b);

} // namespace VexaRuntimeQt
