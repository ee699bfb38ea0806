#pragma once

// Goes up from the lowest drawing area to the highest: the check must name it.
#include "map_renderer/map/Map.h"
