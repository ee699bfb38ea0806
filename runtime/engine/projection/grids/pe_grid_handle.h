#pragma once

struct pe_geogtran;
struct pe_verttran;

// The grid a transformation's method loaded (the fourth word of its ready
// coefficient block), or null when it has none.
void* pe_geogtran_grid(const pe_geogtran* transformation);
void* pe_verttran_grid(const pe_verttran* transformation);
