#pragma once

#include "geocoding/common/Virtual_value_host_client.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Geocoding {

class Variant;

// A value computed each time it is read, from what its host holds then.
class Virtual_value : public Virtual_value_host_client
{
public:
    // False when the value has none.
    virtual bool get_text(std::u16string& text) = 0;
    virtual bool get_value(Variant& value) = 0;
    // A stored value, or the shared empty value.
    virtual const Variant& get_value_ref() = 0;
    // An independent copy on the same host.
    virtual std::unique_ptr<Virtual_value> clone() const = 0;

protected:
    // get_text of the values whose text is their value's: the value as text
    // when get_value gives one.
    bool get_text_of_value(std::u16string& text);
};

// The base of each concrete value: clones by the class's copy constructor.
template <typename T>
class Virtual_value_impl : public Virtual_value
{
public:
    std::unique_ptr<Virtual_value> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

} // namespace Vexa_runtimecore::Geocoding
