/*
 * Implements a value whose kind can change at run time. kind_ tells which member is live: numbers
 * and flags sit in number_, while text, shared pointers and lists are built in place inside
 * payload_ and must be constructed and destroyed by hand. Copying, moving and assigning therefore
 * go through the payload helpers, which choose the type by kind. The conversions read the value
 * without altering it, and change_kind builds on them to replace the value itself.
 */
#include "geocoding/common/Variant.h"

#include "common/text/utf_text.h"
#include "geocoding/common/text_fold.h"
#include "geocoding/common/wide_number_text.h"

#include <charconv>
#include <new>
#include <stdexcept>
#include <utility>

namespace Vexa_runtimecore::Geocoding {

namespace {

[[noreturn]] void throw_casting_issue()
{
    throw std::runtime_error("Variant casting issue");
}

// Widens unit by unit, which is right for ASCII alone; the callers pass the digits and signs that
// std::to_chars writes.
std::u16string widen_ascii(const char* begin, const char* end)
{
    return std::u16string(begin, end);
}

// "%f" in the C locale: fixed point with six decimals.
std::u16string fixed_six(double value)
{
    // The largest double needs 309 digits before the point; with a sign, the point and six
    // decimals that is 317 characters, so the conversion cannot run out of room.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return widen_ascii(buffer, result.ptr);
}

std::u16string decimal(std::int32_t value)
{
    // The longest result, "-2147483648", takes 11 characters.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return widen_ascii(buffer, result.ptr);
}

} // namespace

Variant::Variant(const Variant& other)
    : kind_(other.kind_)
    , number_(other.number_)
{
    // kind_ is already that of the other value, so holds_payload answers for both. The storage is
    // still raw, hence construction and not assignment.
    if (holds_payload())
        copy_payload(other);
}

// The source keeps its kind and a moved-from payload: a moved geometry value is still of kind
// Geometry but holds a null pointer.
Variant::Variant(Variant&& other) noexcept
    : kind_(other.kind_)
    , number_(other.number_)
{
    if (holds_payload())
        move_payload(other);
}

// Three paths: an empty or numeric target takes the payload directly, a target with a payload of
// another kind goes through a temporary copy, and equal kinds assign member to member.
Variant& Variant::operator=(const Variant& other)
{
    if (this == &other)
        return *this;
    if (kind_ != other.kind_) {
        if (!holds_payload()) {
            // Nothing here to lose: the payload is copied straight in, and a
            // copy that fails leaves this value as it was. Every argument a
            // method reads is copied into an empty value this way.
            if (other.holds_payload())
                copy_payload(other);
            // The kind changes after the payload exists, because destroy_payload trusts kind_ to
            // name a live object.
            kind_ = other.kind_;
            number_ = other.number_;
            return *this;
        }
        // Copied aside first: a copy that fails leaves this value whole.
        Variant copy(other);
        return *this = std::move(copy);
    }
    number_ = other.number_;
    // Both sides hold a live object of the same type, so its own assignment replaces the old
    // content; building in place here would leak it.
    switch (kind_) {
    case Variant_kind::String:
        payload_.text = other.payload_.text;
        break;
    case Variant_kind::Geometry:
        payload_.geometry = other.payload_.geometry;
        break;
    case Variant_kind::Spatial_reference:
        payload_.spatial_reference = other.payload_.spatial_reference;
        break;
    case Variant_kind::Candidate:
        payload_.candidate = other.payload_.candidate;
        break;
    case Variant_kind::Array:
        payload_.items = other.payload_.items;
        break;
    default:
        break;
    }
    return *this;
}

// Follows the paths of the copy assignment but takes the payload over. The source keeps its kind,
// as after the move constructor.
Variant& Variant::operator=(Variant&& other) noexcept
{
    if (this == &other)
        return *this;
    if (kind_ != other.kind_) {
        if (!holds_payload()) {
            // Without a payload of its own this value cannot hold the other.
            if (other.holds_payload())
                move_payload(other);
            kind_ = other.kind_;
            number_ = other.number_;
            return *this;
        }
        // Taken out first: the other value may be an item of this one's list.
        Variant taken(std::move(other));
        if (holds_payload())
            destroy_payload();
        // The order matters: the old payload is destroyed under the old kind, and the next
        // holds_payload then answers for the new one.
        kind_ = taken.kind_;
        number_ = taken.number_;
        if (holds_payload())
            move_payload(taken);
        return *this;
    }
    number_ = other.number_;
    switch (kind_) {
    case Variant_kind::String:
        payload_.text = std::move(other.payload_.text);
        break;
    case Variant_kind::Geometry:
        payload_.geometry = std::move(other.payload_.geometry);
        break;
    case Variant_kind::Spatial_reference:
        payload_.spatial_reference = std::move(other.payload_.spatial_reference);
        break;
    case Variant_kind::Candidate:
        payload_.candidate = std::move(other.payload_.candidate);
        break;
    case Variant_kind::Array:
        payload_.items = std::move(other.payload_.items);
        break;
    default:
        break;
    }
    return *this;
}

// Builds an empty payload of the given kind in raw storage. No live payload may be there, and the
// caller must see to it that kind_ matches.
void Variant::make_payload(Variant_kind kind)
{
    switch (kind) {
    case Variant_kind::String:
        new (&payload_.text) std::u16string();
        break;
    case Variant_kind::Geometry:
        new (&payload_.geometry) std::shared_ptr<Geometry::Geometry>();
        break;
    case Variant_kind::Spatial_reference:
        new (&payload_.spatial_reference) std::shared_ptr<Geometry::Spatial_reference>();
        break;
    case Variant_kind::Candidate:
        new (&payload_.candidate) std::shared_ptr<Candidate>();
        break;
    case Variant_kind::Array:
        new (&payload_.items) std::vector<Variant>();
        break;
    default:
        break;
    }
}

// Chooses by the other value's kind, since the copy assignment calls this before it sets its own
// kind_. The storage must hold no live object, because nothing is destroyed first.
void Variant::copy_payload(const Variant& other)
{
    switch (other.kind_) {
    case Variant_kind::String:
        new (&payload_.text) std::u16string(other.payload_.text);
        break;
    case Variant_kind::Geometry:
        new (&payload_.geometry) std::shared_ptr<Geometry::Geometry>(other.payload_.geometry);
        break;
    case Variant_kind::Spatial_reference:
        new (&payload_.spatial_reference)
            std::shared_ptr<Geometry::Spatial_reference>(other.payload_.spatial_reference);
        break;
    case Variant_kind::Candidate:
        new (&payload_.candidate) std::shared_ptr<Candidate>(other.payload_.candidate);
        break;
    case Variant_kind::Array:
        new (&payload_.items) std::vector<Variant>(other.payload_.items);
        break;
    default:
        break;
    }
}

// Like copy_payload, it needs raw storage and goes by the source's kind. The source's object stays
// alive, emptied or unspecified, and still has to be destroyed by its owner.
void Variant::move_payload(Variant& other) noexcept
{
    switch (other.kind_) {
    case Variant_kind::String:
        new (&payload_.text) std::u16string(std::move(other.payload_.text));
        break;
    case Variant_kind::Geometry:
        new (&payload_.geometry) std::shared_ptr<Geometry::Geometry>(std::move(other.payload_.geometry));
        break;
    case Variant_kind::Spatial_reference:
        new (&payload_.spatial_reference)
            std::shared_ptr<Geometry::Spatial_reference>(std::move(other.payload_.spatial_reference));
        break;
    case Variant_kind::Candidate:
        new (&payload_.candidate) std::shared_ptr<Candidate>(std::move(other.payload_.candidate));
        break;
    case Variant_kind::Array:
        new (&payload_.items) std::vector<Variant>(std::move(other.payload_.items));
        break;
    default:
        break;
    }
}

// Ends the payload's lifetime but leaves kind_ as it was, so the caller must set a new kind or
// build a new payload before the value is used again.
void Variant::destroy_payload() noexcept
{
    using Text = std::u16string;
    using Geometry_pointer = std::shared_ptr<Geometry::Geometry>;
    using Spatial_reference_pointer = std::shared_ptr<Geometry::Spatial_reference>;
    using Candidate_pointer = std::shared_ptr<Candidate>;
    using Items = std::vector<Variant>;
    switch (kind_) {
    case Variant_kind::String:
        payload_.text.~Text();
        break;
    case Variant_kind::Geometry:
        payload_.geometry.~Geometry_pointer();
        break;
    case Variant_kind::Spatial_reference:
        payload_.spatial_reference.~Spatial_reference_pointer();
        break;
    case Variant_kind::Candidate:
        payload_.candidate.~Candidate_pointer();
        break;
    case Variant_kind::Array:
        payload_.items.~Items();
        break;
    default:
        break;
    }
}

Variant::Variant(std::u16string text)
    : kind_(Variant_kind::String)
{
    new (&payload_.text) std::u16string(std::move(text));
}

Variant::Variant(std::string_view utf8)
    : Variant(Common::utf8_to_wide(utf8))
{ }

Variant::Variant(double number)
    : kind_(Variant_kind::Double)
{
    number_.real = number;
}

// A null pointer still makes a value of kind Geometry, not an empty one.
Variant::Variant(std::shared_ptr<Geometry::Geometry> geometry)
    : kind_(Variant_kind::Geometry)
{
    new (&payload_.geometry) std::shared_ptr<Geometry::Geometry>(std::move(geometry));
}

Variant::Variant(std::shared_ptr<Candidate> candidate)
    : kind_(Variant_kind::Candidate)
{
    new (&payload_.candidate) std::shared_ptr<Candidate>(std::move(candidate));
}

Variant Variant::make_bool(bool flag)
{
    // The makers start from an empty value, which has no payload, so they can set the kind and
    // fill the storage without destroying anything.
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
    new (&value.payload_.spatial_reference) std::shared_ptr<Geometry::Spatial_reference>(std::move(spatial_reference));
    return value;
}

// The list is taken by value and moved in, so a caller that passes a temporary or moves its vector
// avoids copying the items.
Variant Variant::make_array(std::vector<Variant> items)
{
    Variant value;
    value.kind_ = Variant_kind::Array;
    new (&value.payload_.items) std::vector<Variant>(std::move(items));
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
        // The decimals are kept even for whole numbers: 2.0 becomes "2.000000", whereas the
        // integer 2 becomes "2".
        return fixed_six(number_.real);
    case Variant_kind::String:
        return text();
    default:
        // Geometries, spatial references, candidates and lists have no text form.
        throw_casting_issue();
    }
}

std::string Variant::to_utf8() const
{
    std::string utf8;
    Common::wide_to_utf8_dropping(kind_ == Variant_kind::String ? text() : to_wstring(), utf8);
    return utf8;
}

// An empty value counts as 0 and a flag as 1 or 0; pointers and lists throw.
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
        return wide_text_to_double(text());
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
        // The cast drops the fraction, which is why the bounds reach past the integer range:
        // 2147483647.9 gives 2147483647 and -2147483648.5 gives -2147483648. NaN fails both
        // comparisons and so throws.
        return static_cast<std::int32_t>(number_.real);
    case Variant_kind::String:
        return wide_text_to_int(text());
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
        // Positive numbers alone are true, so the integer -1 is false although the text "-1" below
        // is true.
        return number_.integer > 0;
    case Variant_kind::Double:
        return number_.real > 0;
    case Variant_kind::String: {
        const std::u16string& t = text();
        // These spellings are the whole list: "TRUE" is true, while "2" or "yes" is false and does
        // not throw.
        return equal_ignoring_case(t, u"true") || t == u"1" || t == u"-1";
    }
    default:
        throw_casting_issue();
    }
}

// Converts in place. For the scalar and text kinds the new value is computed before the
// assignment, so a conversion that throws leaves the old value intact. Asking for Empty changes
// nothing.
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
    // Nothing is converted to these kinds: the old value is discarded and a null pointer of the
    // new kind takes its place, so a text turned into a Geometry loses its text.
    case Variant_kind::Geometry:
    case Variant_kind::Spatial_reference:
    case Variant_kind::Candidate:
        *this = Variant();
        // The assignment of an empty value has destroyed the old payload, so the storage is raw
        // again and make_payload may build in it.
        kind_ = kind;
        make_payload(kind);
        break;
    case Variant_kind::Array: {
        std::vector<Variant> items;
        // The old value becomes the sole item: the integer 5 turns into a list holding 5, while an
        // empty value turns into an empty list.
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
    // A value that is not a list fails in the same way as an index past the end. The reference
    // returned lives as long as the list's storage does.
    if (kind_ != Variant_kind::Array || index >= payload_.items.size())
        throw std::out_of_range("Index is out of range");
    return payload_.items[index];
}

const Variant& Variant::get_item(std::uint32_t index) const
{
    // The cast lets both forms share one check; the other form changes nothing itself, so the
    // constness holds in effect.
    return const_cast<Variant&>(*this).get_item(index);
}

std::uint32_t Variant::get_item_count() const
{
    // Other kinds count as having no items, so a loop up to this count never reaches the exception
    // in get_item.
    return kind_ == Variant_kind::Array ? static_cast<std::uint32_t>(payload_.items.size()) : 0;
}

std::shared_ptr<Geometry::Geometry> Variant::get_geometry() const&
{
    if (kind_ != Variant_kind::Geometry)
        throw_casting_issue();
    // Hands out another owner of the same geometry, which may be null.
    return payload_.geometry;
}

std::shared_ptr<Geometry::Geometry> Variant::get_geometry() &&
{
    if (kind_ != Variant_kind::Geometry)
        throw_casting_issue();
    // Called on a value that is about to go, this gives its pointer away without touching the
    // reference count. The value stays of kind Geometry, now with a null pointer.
    return std::move(payload_.geometry);
}

std::shared_ptr<Geometry::Spatial_reference> Variant::get_spatial_reference() const
{
    if (kind_ != Variant_kind::Spatial_reference)
        throw_casting_issue();
    return payload_.spatial_reference;
}

std::shared_ptr<Candidate> Variant::get_candidate() const
{
    if (kind_ != Variant_kind::Candidate)
        throw_casting_issue();
    return payload_.candidate;
}

// Does not convert: a number yields the empty text here, unlike in to_wstring. The reference
// follows the payload, so it must not be used after this value is reassigned or changes kind.
const std::u16string& Variant::text() const
{
    // Allocated once and never freed, so the reference stays valid even while static objects are
    // being destroyed at exit.
    static const std::u16string& none = *new std::u16string;
    return kind_ == Variant_kind::String ? payload_.text : none;
}

const Variant& shared_empty_variant()
{
    // One instance serves all callers for the whole run and, like the empty text above, is never
    // destroyed.
    static const Variant& empty = *new Variant;
    return empty;
}

} // namespace Vexa_runtimecore::Geocoding
