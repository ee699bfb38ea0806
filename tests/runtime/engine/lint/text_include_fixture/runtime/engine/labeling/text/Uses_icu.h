#pragma once

// Allowed: the text stack calls ICU.
#include <unicode/ubidi.h>
