/*
 * Reads label state from graphic attributes and carries a move or turn from one step to the next.
 * motion_step computes the progress from the stored time, the caller applies it, and
 * end_motion_step then stores the new time or erases the motion.
 */
#include "map_renderer/label_layer/label_attributes.h"

#include "map_renderer/graphic/Graphic.h"

namespace Vexa_runtimecore::Map_renderer::label_attributes {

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

std::optional<Step_progress> motion_step(
    const Graphic& graphic, const std::string& elapsed_name, std::uint8_t steps, double elapsed)
{
    const double accumulated = read_double(graphic, elapsed_name);
    // Written as a negation so that NaN also counts as not running. A motion therefore runs only
    // once a time above 0 is stored.
    if (!(accumulated > 0))
        return std::nullopt;
    return advance_step(accumulated, elapsed, steps);
}

void end_motion_step(
    Graphic& graphic, const std::string& elapsed_name, const std::set<std::string>& names, const Step_progress& step)
{
    if (!step.done) {
        graphic.set_attribute(elapsed_name, Variant(static_cast<float>(step.elapsed)));
        return;
    }
    for (const std::string& name : names)
        graphic.remove_attribute(name);
}

} // namespace Vexa_runtimecore::Map_renderer::label_attributes
