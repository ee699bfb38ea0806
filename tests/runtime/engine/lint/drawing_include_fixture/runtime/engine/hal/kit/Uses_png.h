#pragma once

// Allowed: the kit itself.
#include <png.h>
