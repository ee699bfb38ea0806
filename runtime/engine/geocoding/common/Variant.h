#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Geometry;
class Spatial_reference;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Geocoding {

class Candidate;

// The kind byte of a Variant; the numbers are stored and compared.
enum class Variant_kind : std::uint8_t {
    Empty = 0,
    Bool = 1,
    Int = 2,
    Double = 3,
    String = 4,
    Geometry = 5,
    Spatial_reference = 6,
    Candidate = 7,
    Array = 8,
};

// The geocoding engine's tagged value. A String, Geometry, Spatial_reference,
// Candidate or Array value holds its payload (a text, a shared pointer that
// may be null, a list) in one union chosen by the kind; the other kinds hold
// only the number. A copy, a move or the end of a value touches only what its
// kind holds, and a moved-from value keeps its kind with an empty payload.
class Variant
{
public:
    Variant() noexcept { }
    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant()
    {
        if (holds_payload())
            destroy_payload();
    }
    explicit Variant(std::u16string text);
    // Decoded from UTF-8; malformed sequences are dropped.
    explicit Variant(std::string_view utf8);
    explicit Variant(double number);
    explicit Variant(std::shared_ptr<Geometry::Geometry> geometry);
    explicit Variant(std::shared_ptr<Candidate> candidate);

    static Variant make_bool(bool flag);
    static Variant make_int(std::int32_t number);
    static Variant make_spatial_reference(std::shared_ptr<Geometry::Spatial_reference> spatial_reference);
    static Variant make_array(std::vector<Variant> items);

    Variant_kind kind() const { return kind_; }
    bool is_empty() const { return kind_ == Variant_kind::Empty; }

    // Conversions by the kind's rules; "Variant casting issue" (runtime_error)
    // for a kind without one, and the C library's number reading for text with
    // "invalid stod argument" / "invalid stol argument" (invalid_argument) and
    // "stod argument out of range" / "stol argument out of range" (out_of_range).
    std::u16string to_wstring() const;
    std::string to_utf8() const;
    double to_double() const;
    // A double is truncated toward zero; one outside the 32-bit range, not a
    // number or infinite fails as out of range instead of wrapping.
    std::int32_t to_int() const;
    bool to_bool() const;

    // Converts in place; on a failure the value is left as it was.
    void change_kind(Variant_kind kind);

    // The items of an Array: "Index is out of range" (out_of_range) past the
    // end or for another kind; the count is 0 for another kind.
    Variant& get_item(std::uint32_t index);
    const Variant& get_item(std::uint32_t index) const;
    std::uint32_t get_item_count() const;

    // The pointer of a Geometry, Spatial_reference or Candidate value;
    // "Variant casting issue" (runtime_error) for another kind. A value about
    // to go hands its geometry over without a copy of the pointer.
    std::shared_ptr<Geometry::Geometry> get_geometry() const&;
    std::shared_ptr<Geometry::Geometry> get_geometry() &&;
    std::shared_ptr<Geometry::Spatial_reference> get_spatial_reference() const;
    std::shared_ptr<Candidate> get_candidate() const;

    // The text of a String value in place, null for another kind: a reader
    // that only compares a text need not copy it.
    const std::u16string* text_if_string() const { return kind_ == Variant_kind::String ? &payload_.text : nullptr; }
    // The pointer of a Geometry value in place, null for another kind: a
    // reader that only looks at the shape need not share it.
    const std::shared_ptr<Geometry::Geometry>* geometry_if_geometry() const
    {
        return kind_ == Variant_kind::Geometry ? &payload_.geometry : nullptr;
    }

private:
    bool holds_payload() const { return kind_ >= Variant_kind::String; }
    // An empty payload of the kind (which must hold one), or the payload of
    // another value copied or moved into this value's free payload storage
    // (the caller sets the kind).
    void make_payload(Variant_kind kind);
    void copy_payload(const Variant& other);
    void move_payload(Variant& other) noexcept;
    void destroy_payload() noexcept;
    // The text of a String value; empty for any other kind.
    const std::u16string& text() const;

    Variant_kind kind_ = Variant_kind::Empty;
    // Set whole by default: a copy reads all eight bytes, and a read of
    // bytes written by a narrower store waits for that store to finish.
    union Number {
        double real;
        bool flag;
        std::int32_t integer;
    } number_ { 0.0 };
    union Payload {
        Payload() noexcept { }
        ~Payload() { }
        std::u16string text;
        std::shared_ptr<Geometry::Geometry> geometry;
        std::shared_ptr<Geometry::Spatial_reference> spatial_reference;
        std::shared_ptr<Candidate> candidate;
        std::vector<Variant> items;
    } payload_;
};

// The one Empty value that operations answering a reference to a stored value
// give when there is none.
const Variant& shared_empty_variant();

} // namespace Vexa_runtimecore::Geocoding
