#pragma once

struct pe_datum;
struct pe_geogcs;
struct pe_parameter;
struct pe_primem;
struct pe_projcs;
struct pe_projection;
struct pe_spheroid;
struct pe_unit;

// A parameter of the temporary system: its slot, name and value.
struct Pe_slot_value
{
    int slot;
    const char* name;
    double value;
};

// A throw-away projected coordinate system in radians and metres on the
// spheroid (a, f), made from its parts. Each part is owned here until the
// object above it takes it over, so whichever constructor fails, everything
// made so far is released with this owner.
class Pe_temporary_projcs
{
public:
    // code: the projection's list code.
    Pe_temporary_projcs(double a, double f, int code, const Pe_slot_value* parameters, int count);
    ~Pe_temporary_projcs();
    Pe_temporary_projcs(const Pe_temporary_projcs&) = delete;
    Pe_temporary_projcs& operator=(const Pe_temporary_projcs&) = delete;

    // The system, or null when one of its parts could not be made.
    pe_projcs* projcs() const { return projcs_; }

private:
    pe_unit* angunit_ = nullptr;
    pe_primem* primem_ = nullptr;
    pe_spheroid* spheroid_ = nullptr;
    pe_datum* datum_ = nullptr;
    pe_geogcs* geogcs_ = nullptr;
    pe_projection* projection_ = nullptr;
    pe_parameter* parameters_[16] = {};
    pe_unit* linunit_ = nullptr;
    pe_projcs* projcs_ = nullptr;
};
