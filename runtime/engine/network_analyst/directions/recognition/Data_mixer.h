#pragma once

#include "network_analyst/directions/evaluation/Recognized_item.h"

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst {

// How one integer property reaches an item made by fusing or replacing
// recognized items.
class Data_mixer
{
public:
    explicit Data_mixer(std::int32_t key)
        : key_(key)
    { }
    virtual ~Data_mixer() = default;

    virtual void mix(
        const Recognized_item& primary, const Recognized_item& secondary, Recognized_item& target) const = 0;

    std::int32_t key() const noexcept { return key_; }

private:
    std::int32_t key_;
};

// The primary's value, when it has one.
template <typename Value>
class Copy_primary;

// The larger of the two values (the primary's on a tie), or the one there is.
template <typename Value>
class Copy_max;

// The primary's value, else the secondary's.
template <typename Value>
class Copy_any;

template <>
class Copy_primary<std::int32_t> : public Data_mixer
{
public:
    using Data_mixer::Data_mixer;
    void mix(const Recognized_item& primary, const Recognized_item&, Recognized_item& target) const override
    {
        if (const auto value = primary.get_int(key()))
            target.set_int(key(), *value);
    }
};

template <>
class Copy_max<std::int32_t> : public Data_mixer
{
public:
    using Data_mixer::Data_mixer;
    void mix(const Recognized_item& primary, const Recognized_item& secondary, Recognized_item& target) const override
    {
        const auto first = primary.get_int(key());
        const auto second = secondary.get_int(key());
        if (first && second)
            target.set_int(key(), *second > *first ? *second : *first);
        else if (first || second)
            target.set_int(key(), first ? *first : *second);
    }
};

template <>
class Copy_any<std::int32_t> : public Data_mixer
{
public:
    using Data_mixer::Data_mixer;
    void mix(const Recognized_item& primary, const Recognized_item& secondary, Recognized_item& target) const override
    {
        if (const auto value = primary.get_int(key()))
            target.set_int(key(), *value);
        else if (const auto other = secondary.get_int(key()))
            target.set_int(key(), *other);
    }
};

// The properties an item made from primary and secondary keeps: the run
// end, stop, element after, element and category of the primary, the larger
// target element, and the door type, last element, stop information and
// departure kind of either.
void mix_data(const Recognized_item& primary, const Recognized_item& secondary, Recognized_item& target);

} // namespace Vexa_runtimecore::Network_analyst
