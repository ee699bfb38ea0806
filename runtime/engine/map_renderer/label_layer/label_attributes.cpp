#include "map_renderer/label_layer/label_attributes.h"

#include "map_renderer/graphic/Graphic.h"

namespace Vexa_runtimecore::Map_renderer::label_attributes {

const std::set<std::string>& move_names()
{
    static const std::set<std::string> names { move_elapsed, move_from_x, move_from_y, move_to_x, move_to_y };
    return names;
}

const std::set<std::string>& turn_names()
{
    static const std::set<std::string> names { turn_elapsed, turn_from, turn_to };
    return names;
}

std::uint32_t read_uint32(const Graphic& graphic, const std::string& name)
{
    // Reals truncate toward zero; the word's flags sit in the low 32 bits.
    return static_cast<std::uint32_t>(graphic.attribute(name).to_uint64());
}

float read_float(const Graphic& graphic, const std::string& name)
{
    return static_cast<float>(read_double(graphic, name));
}

double read_double(const Graphic& graphic, const std::string& name)
{
    return graphic.attribute(name).to_double();
}

} // namespace Vexa_runtimecore::Map_renderer::label_attributes
