#pragma once

#include <string>
#include <vector>

// The four documents every JSON benchmark reads or writes, generated (with a
// fixed seed) before anything is timed:
// - "config": a service description of 300 layers, mostly names, short
//   strings (some with escapes), flags and small numbers; about 600 KB;
// - "geojson": a 10 MB feature collection of polygons and lines, coordinates
//   written with six decimals as GeoJSON files usually are;
// - "deep": 40 chains of objects and arrays nested 2,000 levels deep;
// - "numbers": 600,000 numbers: 32- and 64-bit integers and doubles written
//   with all 17 digits, some with exponents.
struct JSON_document
{
    std::string name;
    std::string text;
};

const std::vector<JSON_document>& json_documents();
