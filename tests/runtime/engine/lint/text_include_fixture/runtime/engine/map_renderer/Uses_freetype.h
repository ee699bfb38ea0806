#pragma once

// Breaks the rule on purpose: the check must find this line.
#include <ft2build.h>
