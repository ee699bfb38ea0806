/*
 * Checks the numbers of a tiling scheme, first its sides, DPI and level count, then each level,
 * and stops at the first failure.
 */
#include "layers/tiling_scheme_checks.h"

#include <cmath>

namespace VexaRuntimeQt {

namespace {

bool positive(double value)
{
    // The comparison alone would let infinity through.
    return std::isfinite(value) && value > 0;
}

} // namespace

bool is_usable_tiling_scheme(const TileInfo& info)
{
    if (info.rows() < 1 || info.cols() < 1 || info.dpi() < 1 || info.rows() > largest_tile_side
        || info.cols() > largest_tile_side)
        return false;
    const QList<LOD> levels = info.lods();
    if (levels.isEmpty() || levels.size() > most_tile_levels)
        return false;
    for (const LOD& level : levels) {
        if (!positive(level.resolution()) || !positive(level.scale()))
            return false;
    }
    return true;
}

} // namespace VexaRuntimeQt
