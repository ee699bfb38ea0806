#pragma once

// Goes down through the drawing areas: allowed.
#include "hal/device/Device.h"
