#include "geocoding/common/Variant.h"

#include "common/text/utf_text.h"
#include "geocoding/common/text_fold.h"
#include "geocoding/common/wide_number_text.h"

#include <charconv>
#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

namespace {

[[noreturn]] void throw_casting_issue()
{
    throw std::runtime_error("Variant casting issue");
}

std::u16string widen_ascii(const char* begin, const char* end)
{
    return std::u16string(begin, end);
}

// "%f" in the C locale: fixed point with six decimals.
std::u16string fixed_six(double value)
{
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return widen_ascii(buffer, result.ptr);
}

std::u16string decimal(std::int32_t value)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return widen_ascii(buffer, result.ptr);
}

} // namespace

Variant::Variant(const Variant& other)
{
    copy_members(other);
}

Variant& Variant::operator=(const Variant& other)
{
    if (this != &other)
        copy_members(other);
    return *this;
}

// In the order of the members, as the member-wise copy would.
void Variant::copy_members(const Variant& other)
{
    kind_ = other.kind_;
    number_ = other.number_;
    if (!text_.empty() || !other.text_.empty())
        text_ = other.text_;
    if (geometry_ || other.geometry_)
        geometry_ = other.geometry_;
    if (spatial_reference_ || other.spatial_reference_)
        spatial_reference_ = other.spatial_reference_;
    if (candidate_ || other.candidate_)
        candidate_ = other.candidate_;
    if (!items_.empty() || !other.items_.empty())
        items_ = other.items_;
}

Variant::Variant(std::u16string text)
    : kind_(Variant_kind::String)
    , text_(std::move(text))
{ }

Variant::Variant(std::string_view utf8)
    : kind_(Variant_kind::String)
    , text_(Common::utf8_to_wide(utf8))
{ }

Variant::Variant(double number)
    : kind_(Variant_kind::Double)
{
    number_.real = number;
}

Variant::Variant(std::shared_ptr<Geometry::Geometry> geometry)
    : kind_(Variant_kind::Geometry)
    , geometry_(std::move(geometry))
{ }

Variant::Variant(std::shared_ptr<Candidate> candidate)
    : kind_(Variant_kind::Candidate)
    , candidate_(std::move(candidate))
{ }

Variant Variant::make_bool(bool flag)
{
    Variant value;
    value.kind_ = Variant_kind::Bool;
    value.number_.flag = flag;
    return value;
}

Variant Variant::make_int(std::int32_t number)
{
    Variant value;
    value.kind_ = Variant_kind::Int;
    value.number_.integer = number;
    return value;
}

Variant Variant::make_spatial_reference(std::shared_ptr<Geometry::Spatial_reference> spatial_reference)
{
    Variant value;
    value.kind_ = Variant_kind::Spatial_reference;
    value.spatial_reference_ = std::move(spatial_reference);
    return value;
}

Variant Variant::make_array(std::vector<Variant> items)
{
    Variant value;
    value.kind_ = Variant_kind::Array;
    value.items_ = std::move(items);
    return value;
}

std::u16string Variant::to_wstring() const
{
    switch (kind_) {
    case Variant_kind::Empty:
        return {};
    case Variant_kind::Bool:
        return number_.flag ? u"true" : u"false";
    case Variant_kind::Int:
        return decimal(number_.integer);
    case Variant_kind::Double:
        return fixed_six(number_.real);
    case Variant_kind::String:
        return text_;
    default:
        throw_casting_issue();
    }
}

std::string Variant::to_utf8() const
{
    std::string utf8;
    Common::wide_to_utf8_dropping(kind_ == Variant_kind::String ? text_ : to_wstring(), utf8);
    return utf8;
}

double Variant::to_double() const
{
    switch (kind_) {
    case Variant_kind::Empty:
        return 0;
    case Variant_kind::Bool:
        return number_.flag ? 1 : 0;
    case Variant_kind::Int:
        return number_.integer;
    case Variant_kind::Double:
        return number_.real;
    case Variant_kind::String:
        return wide_text_to_double(text_);
    default:
        throw_casting_issue();
    }
}

std::int32_t Variant::to_int() const
{
    switch (kind_) {
    case Variant_kind::Double:
        // Converting a double outside the range (or NaN) would be undefined.
        if (!(number_.real > -2147483649.0 && number_.real < 2147483648.0))
            throw std::out_of_range("stol argument out of range");
        return static_cast<std::int32_t>(number_.real);
    case Variant_kind::String:
        return wide_text_to_int(text_);
    default:
        // Empty, Bool and Int are exact as doubles; other kinds fail there.
        return static_cast<std::int32_t>(to_double());
    }
}

bool Variant::to_bool() const
{
    switch (kind_) {
    case Variant_kind::Empty:
        return false;
    case Variant_kind::Bool:
        return number_.flag;
    case Variant_kind::Int:
        return number_.integer > 0;
    case Variant_kind::Double:
        return number_.real > 0;
    case Variant_kind::String:
        return equal_ignoring_case(text_, u"true") || text_ == u"1" || text_ == u"-1";
    default:
        throw_casting_issue();
    }
}

void Variant::change_kind(Variant_kind kind)
{
    if (kind == kind_)
        return;
    switch (kind) {
    case Variant_kind::Bool:
        *this = make_bool(to_bool());
        break;
    case Variant_kind::Int:
        *this = make_int(to_int());
        break;
    case Variant_kind::Double:
        *this = Variant(to_double());
        break;
    case Variant_kind::String:
        *this = Variant(to_wstring());
        break;
    case Variant_kind::Geometry:
    case Variant_kind::Spatial_reference:
    case Variant_kind::Candidate:
        *this = Variant();
        kind_ = kind;
        break;
    case Variant_kind::Array: {
        std::vector<Variant> items;
        if (kind_ != Variant_kind::Empty)
            items.push_back(std::move(*this));
        *this = make_array(std::move(items));
        break;
    }
    default:
        break;
    }
}

Variant& Variant::get_item(std::uint32_t index)
{
    if (kind_ != Variant_kind::Array || index >= items_.size())
        throw std::out_of_range("Index is out of range");
    return items_[index];
}

const Variant& Variant::get_item(std::uint32_t index) const
{
    return const_cast<Variant&>(*this).get_item(index);
}

std::uint32_t Variant::get_item_count() const
{
    return kind_ == Variant_kind::Array ? static_cast<std::uint32_t>(items_.size()) : 0;
}

std::shared_ptr<Geometry::Geometry> Variant::get_geometry() const
{
    if (kind_ != Variant_kind::Geometry)
        throw_casting_issue();
    return geometry_;
}

std::shared_ptr<Geometry::Spatial_reference> Variant::get_spatial_reference() const
{
    if (kind_ != Variant_kind::Spatial_reference)
        throw_casting_issue();
    return spatial_reference_;
}

std::shared_ptr<Candidate> Variant::get_candidate() const
{
    if (kind_ != Variant_kind::Candidate)
        throw_casting_issue();
    return candidate_;
}

const Variant& shared_empty_variant()
{
    static const Variant& empty = *new Variant;
    return empty;
}

} // namespace Vexa_runtimecore::Geocoding
