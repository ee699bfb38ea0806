#pragma once

// The cases of a two-parallel cone, decided afresh in every slot from the
// standard parallels at values 3 and 4: both at one pole (polar), opposite
// (symmetric, a cylinder), one at a pole, or a general cone.
enum class Pe_cone_case { polar, symmetric, pole_parallel, general };

Pe_cone_case pe_cone_case(const double* values);

// +1 for a northern cone (its dominant parallel, the larger in magnitude
// and the second on a tie, is ≥ 0), else -1.
double pe_cone_side(const double* values);
