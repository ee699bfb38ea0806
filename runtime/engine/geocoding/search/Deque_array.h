#pragma once

#include "geocoding/storage/Const_array.h"

#include <deque>
#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

// A growing in-memory array of 32-bit values for trees built at run time.
class Deque_array : public Const_array<std::uint32_t>
{
public:
    std::uint32_t size() const override { return static_cast<std::uint32_t>(values_.size()); }
    void get(std::uint32_t index, std::uint32_t& value) override
    {
        if (index >= values_.size())
            throw std::out_of_range("Index is out of range");
        value = values_[index];
    }
    void append(std::uint32_t value) { values_.push_back(value); }
    void set(std::uint32_t index, std::uint32_t value) { values_.at(index) = value; }

private:
    std::deque<std::uint32_t> values_;
};

} // namespace Vexa_runtimecore::Geocoding
