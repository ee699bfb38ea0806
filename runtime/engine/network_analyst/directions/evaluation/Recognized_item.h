#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The 32-bit FNV-1a hash of a recognizer id; styles name recognizers by it in
// their conflict rules and instruction lists. The empty id hashes to
// 0x811c9dc5, which conflict rules read as "no id given".
std::uint32_t recognizer_key(std::string_view id);

// A place on a leg: an element index and the fraction of that element, 0.0
// its start, 1.0 its end.
struct Route_position
{
    std::int32_t element = 0;
    double offset = 0.0;
};

// A stretch of a leg that a maneuver recognizer identified. Every stage after
// recognition reads and writes it; its properties are kept by integer key,
// each key with one value type.
class Recognized_item
{
public:
    Recognized_item(std::uint32_t key, std::int32_t item_class);

    std::uint32_t key;
    Route_position begin;
    Route_position end;
    std::string string_id;
    std::int32_t maneuver_type = 0;
    std::int32_t instruction_type = 0;
    std::int32_t item_class;
    double turn_angle = 0.0;
    double from_azimuth = 0.0;
    // Milliseconds, as the arrival time evaluator gives them.
    std::int64_t arrival_time = 0;

    // A write of a present key overwrites it in place; a read yields a value
    // only when the key holds the type asked for.
    void set_int(std::int32_t property, std::int32_t value);
    std::optional<std::int32_t> get_int(std::int32_t property) const;
    void set_double(std::int32_t property, double value);
    std::optional<double> get_double(std::int32_t property) const;
    void set_text(std::int32_t property, std::string value);
    std::optional<std::string> get_text(std::int32_t property) const;

    // The store exists from the first property write on.
    bool has_store() const noexcept { return store_ != nullptr; }

private:
    enum class Value_kind : std::uint8_t { integer, real, text };

    struct Slot
    {
        Value_kind kind;
        std::size_t index;
    };

    struct Property_store
    {
        std::unordered_map<std::int32_t, Slot> slots;
        std::vector<std::int32_t> integers;
        std::vector<double> reals;
        std::vector<std::string> texts;
    };

    // Where the value of the property lies when it holds that kind.
    std::optional<std::size_t> find(std::int32_t property, Value_kind kind) const;
    template <typename Value>
    void write(std::int32_t property, Value_kind kind, std::vector<Value>& (*list)(Property_store&), Value value);

    std::unique_ptr<Property_store> store_;
};

} // namespace Vexa_runtimecore::Network_analyst
