#pragma once

#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/Virtual_value.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Plugin_method;

// A match method over argument values. Its Value_buffer face is the argument
// list the method reads, each argument computed when (and each time) it is
// read. Copies share the method and own copies of the arguments.
class Virtual_value_method : public Virtual_value_impl<Virtual_value_method>, public Value_buffer
{
public:
    Virtual_value_method(std::shared_ptr<Plugin_method> method, std::vector<std::unique_ptr<Virtual_value>> arguments);
    Virtual_value_method(const Virtual_value_method& other);
    Virtual_value_method& operator=(const Virtual_value_method&) = delete;

    // Passed on to every argument.
    void set_host(Virtual_value_host_base* host) override;

    bool get_text(std::u16string& text) override;
    bool get_value(Variant& value) override;
    const Variant& get_value_ref() override;

    std::uint32_t get_count() override;
    // "Field index is out of range" (out_of_range) at or past the count.
    bool get_value(std::int32_t index, Variant& value) override;
    const Variant& get_value_ref(std::int32_t index) override;

    const std::shared_ptr<Plugin_method>& method() const { return method_; }
    Virtual_value& argument(std::int32_t index) const;

private:
    std::shared_ptr<Plugin_method> method_;
    std::vector<std::unique_ptr<Virtual_value>> arguments_;
};

} // namespace Vexa_runtimecore::Geocoding
