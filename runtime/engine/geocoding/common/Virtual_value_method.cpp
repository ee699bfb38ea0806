#include "geocoding/common/Virtual_value_method.h"

#include "geocoding/common/Plugin_method.h"
#include "geocoding/common/Variant.h"
#include "geocoding/common/Virtual_value_host_base.h"

#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

Virtual_value_method::Virtual_value_method(
    std::shared_ptr<Plugin_method> method, std::vector<std::unique_ptr<Virtual_value>> arguments)
    : method_(std::move(method))
    , arguments_(std::move(arguments))
{ }

Virtual_value_method::Virtual_value_method(const Virtual_value_method& other)
    : Virtual_value_impl<Virtual_value_method>(other)
    , Value_buffer(other)
    , method_(other.method_)
{
    arguments_.reserve(other.arguments_.size());
    for (const auto& argument : other.arguments_)
        arguments_.push_back(argument->clone());
}

void Virtual_value_method::set_host(Virtual_value_host_base* host)
{
    for (const auto& argument : arguments_)
        argument->set_host(host);
    Virtual_value::set_host(host);
}

bool Virtual_value_method::get_text(std::u16string& text)
{
    return get_text_of_value(text);
}

bool Virtual_value_method::get_value(Variant& value)
{
    method_->evaluate(*this, host().get_context(), value);
    return true;
}

const Variant& Virtual_value_method::get_value_ref()
{
    return shared_empty_variant();
}

std::uint32_t Virtual_value_method::get_count()
{
    return static_cast<std::uint32_t>(arguments_.size());
}

Virtual_value& Virtual_value_method::argument(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= arguments_.size())
        throw std::out_of_range("Field index is out of range");
    return *arguments_[static_cast<std::size_t>(index)];
}

bool Virtual_value_method::get_value(std::int32_t index, Variant& value)
{
    Virtual_value& value_of_argument = argument(index);
    value = Variant();
    return value_of_argument.get_value(value);
}

const Variant& Virtual_value_method::get_value_ref(std::int32_t index)
{
    return argument(index).get_value_ref();
}

} // namespace Vexa_runtimecore::Geocoding
