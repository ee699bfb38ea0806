#pragma once

#include "geocoding/common/Data_field.h"
#include "geocoding/common/Virtual_value_host_client.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Geocoding {

class Virtual_value;

// What every field of a virtual row holds: its name, its tag and its host.
class Data_field_base : public Data_field, public Virtual_value_host_client
{
public:
    explicit Data_field_base(std::string name);

    void get_name(std::string& name) override { name = name_; }
    std::int32_t get_tag() override { return tag_; }
    void set_tag(std::int32_t tag) override { tag_ = tag; }
    void notify() override { }

protected:
    // A copy keeps the name only: no host, tag 0.
    Data_field_base(const Data_field_base& other);

    const std::string& name() const { return name_; }
    // The value evaluated for the input, as a number; false when it yields
    // none.
    bool number_of(Virtual_value& value, const std::u16string* input_text, const Variant& input_value, double& number);
    // A clone of the value that starts without a host.
    static std::unique_ptr<Virtual_value> unhosted_copy(const Virtual_value* value);

private:
    std::string name_;
    std::int32_t tag_ = 0;
};

// The base of each concrete field: clones by the class's copy constructor.
template <typename T>
class Data_field_impl : public Data_field_base
{
public:
    using Data_field_base::Data_field_base;
    std::unique_ptr<Data_field> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

} // namespace Vexa_runtimecore::Geocoding
