#pragma once

// What a tiled layer accepts of a tiling scheme before the engine gets it:
// a description with a level list of any length or with unreadable numbers
// must not become an engine scheme of that many levels or of zero
// resolutions.

#include "map/TileInfo.h"

namespace VexaRuntimeQt {

// Levels a scheme may have; published schemes have fewer than 30.
constexpr int most_tile_levels = 64;
// Tile sides in pixels.
constexpr int largest_tile_side = 4096;

// At least one and at most most_tile_levels levels, each with a finite
// resolution and scale above 0; rows, columns and DPI from 1, sides up to
// largest_tile_side.
bool is_usable_tiling_scheme(const TileInfo& info);

} // namespace VexaRuntimeQt
