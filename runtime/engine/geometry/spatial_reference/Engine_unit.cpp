/*
 * Wraps a cloned engine unit and reads its factor, code and texts; the free functions compare,
 * hash and convert units by type and factor alone. A copy of the wrong kind is kept and freed, but
 * answers with defaults: factor 1, code -1 and empty texts.
 */
#include "geometry/spatial_reference/Engine_unit.h"

#include "common/text/utf_text.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/spatial_reference/Unit.h"
#include "projection/objects/pe_unit.h"

#include <cstdint>
#include <cstring>

namespace Vexa_runtimecore::Geometry {

namespace {

// Stops at the first zero or at room, so a field filled to its end without a terminator is not
// read past.
std::string utf8_of(const char16_t* units, std::size_t room)
{
    std::size_t length = 0;
    while (length < room && units[length] != 0)
        ++length;
    std::string text;
    Common::utf16_to_utf8(std::u16string_view(units, length), text);
    return text;
}

} // namespace

Engine_unit::Engine_unit(const pe_unit* unit, int kind_mask)
    : kind_mask_(kind_mask)
{
    if (unit == nullptr)
        return;
    unit_ = kind_mask == PE_TYPE_AREAUNIT ? pe_areaunit_clone(unit) : pe_unit_clone(unit);
    if (valid())
        factor_ = unit_->factor;
}

Engine_unit::~Engine_unit()
{
    if (unit_ == nullptr)
        return;
    // The same test as in the constructor, so the copy goes to the free call that matches its
    // clone call.
    if (kind_mask_ == PE_TYPE_AREAUNIT)
        pe_areaunit_free(unit_);
    else
        pe_unit_free(unit_);
}

bool Engine_unit::valid() const
{
    return pe_object_is(unit_, kind_mask_);
}

int Engine_unit::code() const
{
    return valid() ? unit_->code : -1;
}

std::string Engine_unit::name() const
{
    return valid() ? std::string(unit_->name, strnlen(unit_->name, PE_NAME_LEN - 1)) : std::string();
}

std::string Engine_unit::display_name() const
{
    return valid() ? utf8_of(unit_->first_text, PE_NAME_LEN) : std::string();
}

std::string Engine_unit::plural_display_name() const
{
    return valid() ? utf8_of(unit_->second_text, PE_NAME_LEN) : std::string();
}

std::string Engine_unit::abbreviation() const
{
    return valid() ? utf8_of(unit_->short_text, 16) : std::string();
}

bool units_equal(const Unit& a, const Unit& b)
{
    return a.get_unit_type() == b.get_unit_type() && a.get_factor() == b.get_factor();
}

// Factor 1.0 has the halves 0x3FF00000 and 0, which give 0x3FF01505. The mask clears the sign bit,
// so the result is never negative. The kind is left out, so units of different kinds can share a
// hash.
int unit_hash(double factor)
{
    std::uint64_t bits;
    std::memcpy(&bits, &factor, sizeof bits);
    auto high = static_cast<std::uint32_t>(bits >> 32);
    auto low = static_cast<std::uint32_t>(bits);
    return static_cast<int>((high ^ 5381u ^ low) & 0x7FFFFFFFu);
}

double unit_conversion_factor(const Unit& from, const Unit& target)
{
    if (from.get_unit_type() != target.get_unit_type())
        throw_invalid_argument("dstUnit");
    // A value times the result is the value in the target unit: factors 1000 and 1 give 1000.
    return from.get_factor() / target.get_factor();
}

} // namespace Vexa_runtimecore::Geometry
