#pragma once

#include <string>
#include <utility>
#include <vector>

// The bytes of a field list part (".FLD"): a skipped value, the field
// count, then each field's name and type name as counted UTF-16 texts.
std::string write_field_list(const std::vector<std::pair<std::u16string, std::u16string>>& fields);

// The bytes of a bounds part (".BOUNDS"): two skipped values, then xmin,
// xmax, ymin, ymax, zmin, zmax, mmin and mmax as doubles, low word first.
std::string write_bounds(const double (&values)[8]);
