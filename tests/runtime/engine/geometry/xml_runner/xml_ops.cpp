#include "geometry/xml_runner/xml_ops.h"

#include "geometry/model/Geometry.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/boundary/Operator_boundary.h"
#include "geometry/operators/densify/Operator_densify_by_length.h"

#include <charconv>
#include <stdexcept>
#include <strings.h>

using namespace Vexa_runtimecore::Geometry;

namespace {

const std::string& argument_text(const Xml_op_call& call, const std::string& argument)
{
    const auto found = call.arguments->find(argument);
    if (found == call.arguments->end())
        throw std::invalid_argument("the op has no " + argument);
    return found->second;
}

// The operator the factory holds for type, checked to be of class T: a table
// fault must not pass as a result.
template <class T>
std::shared_ptr<T> factory_operator(Operator_type type)
{
    auto op = std::dynamic_pointer_cast<T>(Operator_factory_local::get_instance()->get_operator(type));
    if (!op)
        throw std::logic_error("the factory's operator " + std::to_string(int(type)) + " is of another class");
    return op;
}

// arg2 is the longest piece.
std::shared_ptr<Geometry> densify(const Xml_op_call& call)
{
    return factory_operator<Operator_densify_by_length>(Operator_type::Densify_by_length)
        ->execute(call.geometry("arg1"), call.number("arg2"), nullptr);
}

std::shared_ptr<Geometry> get_boundary(const Xml_op_call& call)
{
    return factory_operator<Operator_boundary>(Operator_type::Boundary)->execute(*call.geometry("arg1"), nullptr);
}

// The ops the runner knows; a handful of rows, searched in order.
constexpr Xml_op ops[] = {
    { "densify", true, densify },
    { "getboundary", false, get_boundary },
};

} // namespace

std::shared_ptr<Geometry> Xml_op_call::geometry(const std::string& argument) const
{
    const std::string& name = argument_text(*this, argument);
    if (strcasecmp(name.c_str(), "A") == 0)
        return a;
    if (strcasecmp(name.c_str(), "B") == 0 && b)
        return b;
    throw std::invalid_argument(argument + " \"" + name + "\" names no geometry of the case");
}

double Xml_op_call::number(const std::string& argument) const
{
    const std::string& text = argument_text(*this, argument);
    double value = 0.0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument(argument + " \"" + text + "\" is not a number");
    return value;
}

const Xml_op* find_xml_op(std::string_view name)
{
    for (const Xml_op& op : ops)
        if (name.size() == op.name.size() && strncasecmp(name.data(), op.name.data(), name.size()) == 0)
            return &op;
    return nullptr;
}
