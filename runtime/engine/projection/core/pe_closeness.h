#pragma once

// Two values match when equal or at most ((|a| + |b|)/2 + 1)·2^-bits apart.
bool pe_near(double a, double b, int bits = 48);
