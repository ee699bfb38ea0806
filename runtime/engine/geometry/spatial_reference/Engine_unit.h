#pragma once

#include <string>

struct pe_unit;

namespace Vexa_runtimecore::Geometry {

class Unit;

// A unit's private copy of its engine object with the factor read from it;
// the texts and code are read only from a valid copy.
class Engine_unit
{
public:
    // kind_mask: the engine kinds the copy must have (0x300 or 0x4000000).
    Engine_unit(const pe_unit* unit, int kind_mask);
    ~Engine_unit();
    Engine_unit(const Engine_unit&) = delete;
    Engine_unit& operator=(const Engine_unit&) = delete;

    bool valid() const;
    const pe_unit* object() const { return unit_; }
    double factor() const { return factor_; }
    // -1 without a valid object.
    int code() const;
    std::string name() const;
    std::string display_name() const;
    std::string plural_display_name() const;
    std::string abbreviation() const;

private:
    pe_unit* unit_ = nullptr;
    int kind_mask_;
    double factor_ = 1.0;
};

// Factors compared exactly, then the kinds; names and codes play no part.
bool units_equal(const Unit& a, const Unit& b);
int unit_hash(double factor);
double unit_conversion_factor(const Unit& from, const Unit& target);

} // namespace Vexa_runtimecore::Geometry
