#pragma once

// Geocoding stands beside the drawing areas, not above them: the check must name it.
#include "hal/device/Device.h"
