#pragma once

#include "Render_case.h"

namespace Render_cases {

class Kind_table;
struct Render_kind;

// Reads and checks a case file: its common members, that every other
// top-level member is one its kind names, and that the kind draws its path.
// Throws Case_error with the reason.
Render_case read_render_case(const std::string& file, const Kind_table& table, const Render_kind*& kind);

} // namespace Render_cases
