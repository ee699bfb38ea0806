/*
 * Handles the fixed array of parameter slots as one unit, so that its holders need no loops of
 * their own for moving, cloning, freeing, comparing or writing it. A slot's position carries
 * meaning, so empty slots are kept in place and never closed up.
 */
#include "projection/objects/pe_parameter_slots.h"

#include "projection/objects/pe_text_writer.h"

// Copies pointers only and leaves `from` filled, so the caller must not free those parameters
// afterwards.
void pe_parameter_slots_take(pe_parameter** to, pe_parameter* const* from)
{
    for (int slot = 0; slot < PE_PARM_MAX; ++slot)
        to[slot] = from[slot];
}

bool pe_parameter_slots_clone(pe_parameter* const* from, pe_parameter** to)
{
    for (int slot = 0; slot < PE_PARM_MAX; ++slot) {
        to[slot] = from[slot] != nullptr ? pe_parameter_clone(from[slot]) : nullptr;
        if (from[slot] != nullptr && to[slot] == nullptr) {
            // This walks all the slots, including later ones not yet written, so `to` must start
            // out all null.
            pe_parameter_slots_free(to);
            return false;
        }
    }
    return true;
}

void pe_parameter_slots_free(pe_parameter** slots)
{
    for (int slot = 0; slot < PE_PARM_MAX; ++slot) {
        pe_parameter_free(slots[slot]);
        slots[slot] = nullptr;
    }
}

bool pe_parameter_slots_equal(const pe_parameter* const* a, const pe_parameter* const* b)
{
    for (int slot = 0; slot < PE_PARM_MAX; ++slot) {
        if (a[slot] == nullptr || b[slot] == nullptr) {
            // With at least one side null, the pointers are equal only when both are.
            if (a[slot] != b[slot])
                return false;
        } else if (pe_parameter_equal(a[slot], b[slot]) != 1) {
            return false;
        }
    }
    return true;
}

void pe_parameter_slots_write(
    const pe_parameter* const* slots, const char* dialect, int options, std::vector<std::string>& parts)
{
    for (int slot = 0; slot < PE_PARM_MAX; ++slot)
        if (slots[slot] != nullptr)
            parts.push_back(pe_writer_nested(slots[slot], dialect, options));
}

void pe_parameter_slots_values(const pe_parameter* const* slots, double* values)
{
    for (int slot = 0; slot < PE_PARM_MAX; ++slot)
        values[slot] = pe_parameter_value(slots[slot]);
}
