/*
 * Edits and searches a list of resolutions held from largest to smallest. Each editing function
 * checks its input, changes the list and sorts it again, even when the input was refused, so a
 * list that arrives unsorted leaves in order. The searches rely on that order: they return the
 * first match of a one-way scan, and the two ends are simply the first and last elements.
 * Duplicates are kept.
 */
#include "map/Resolution_list.h"

#include "map/Layer.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace VexaRuntimeQt {

namespace {

// NaN compares unequal to everything, itself included, so callers must test a result with
// std::isnan, not with ==.
constexpr double no_resolution = std::numeric_limits<double>::quiet_NaN();

void sort_descending(Resolution_list& list)
{
    std::sort(list.begin(), list.end(), std::greater<double>());
}

} // namespace

bool is_valid_resolution(double resolution)
{
    return std::isfinite(resolution) && resolution > 0;
}

void append_resolution(Resolution_list& list, double resolution)
{
    if (is_valid_resolution(resolution))
        list.append(resolution);
    sort_descending(list);
}

void append_resolutions(Resolution_list& list, const QList<double>& values)
{
    for (const double value : values) {
        if (is_valid_resolution(value))
            list.append(value);
    }
    sort_descending(list);
}

void insert_resolution(Resolution_list& list, int index, double resolution)
{
    // QList accepts insertion only at 0..size, hence the clamp. The sort then decides the final
    // place, whatever the index was.
    if (is_valid_resolution(resolution))
        list.insert(std::clamp(index, 0, list.size()), resolution);
    sort_descending(list);
}

void remove_resolution_at(Resolution_list& list, int index)
{
    // The index counts in the list as passed in, before the sort below.
    if (index >= 0 && index < list.size())
        list.removeAt(index);
    sort_descending(list);
}

void remove_first_resolution(Resolution_list& list)
{
    if (!list.isEmpty())
        list.removeFirst();
    sort_descending(list);
}

void remove_last_resolution(Resolution_list& list)
{
    if (!list.isEmpty())
        list.removeLast();
    sort_descending(list);
}

bool remove_resolution(Resolution_list& list, double resolution)
{
    // Equality is exact here, unlike in the searches: asking for 152.874 does not remove
    // 152.87405.
    const bool found = list.removeOne(resolution);
    sort_descending(list);
    return found;
}

void replace_resolution(Resolution_list& list, int index, double resolution)
{
    if (index >= 0 && index < list.size() && is_valid_resolution(resolution))
        list[index] = resolution;
    sort_descending(list);
}

void add_layer_resolutions(Resolution_list& list, const Layer* layer)
{
    if (layer == nullptr)
        return;
    // Values are added to those already held, so adding the same layer twice lists its levels
    // twice.
    for (const double value : layer->resolutions())
        append_resolution(list, value);
}

bool same_resolution_level(double a, double b)
{
    // Absorbs rounding noise between sources: 152.87405 and 152.8741 both print as 152.874 and
    // count as one level.
    return QString::number(a, 'g', 6) == QString::number(b, 'g', 6);
}

double next_finer_resolution(const Resolution_list& list, double resolution)
{
    // The scan runs from the coarsest down, so the first hit is the nearest finer level. With 400,
    // 200, 100 and a resolution of 200.00001, 200 is smaller but prints the same, so 100 is
    // returned. A NaN resolution matches nothing.
    for (const double value : list) {
        if (!same_resolution_level(value, resolution) && value < resolution)
            return value;
    }
    return no_resolution;
}

double next_coarser_resolution(const Resolution_list& list, double resolution)
{
    // Runs from the finest up, so the first hit is the nearest coarser level: with 400, 200, 100
    // and 199.9999, 200 is skipped as the same level and 400 is returned.
    for (int i = list.size() - 1; i >= 0; --i) {
        const double value = list.at(i);
        if (!same_resolution_level(value, resolution) && value > resolution)
            return value;
    }
    return no_resolution;
}

double finest_resolution(const Resolution_list& list)
{
    return list.isEmpty() ? no_resolution : list.last();
}

double coarsest_resolution(const Resolution_list& list)
{
    return list.isEmpty() ? no_resolution : list.first();
}

} // namespace VexaRuntimeQt
