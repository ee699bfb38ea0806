/*
 * Holds what the shader families share: building a pass, finding its uniforms, and switching it on
 * and off around a draw. create_pass runs the make and lookup hooks and fills the program and
 * layout slots; begin_apply and end_apply work from those slots, and finish disables the
 * attributes end_apply enabled. The hooks here do no work, so the class can stand alone as the
 * empty family. Programs, layouts and uniform locations are indexed by pass number, with slot 0
 * standing for no pass. The halo colour belongs to no family: it is one word for the whole
 * process.
 */
#include "map_renderer/shaders/Sequence_shaders.h"

#include "hal/resources/Shader_program.h"
#include "hal/resources/Vertex_attributes.h"
#include "map_renderer/sequences/vertex_layout.h"

#include <atomic>
#include <cstring>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Bytes in memory order R, G, B, A; constant-initialised.
std::atomic<std::uint32_t> halo_rgba_word { 0xFFFFFF00u };

// The layout entry an attribute name of a program stands for.
const Vertex_layout_element* layout_entry(const std::string& name)
{
    // The returned entry carries the layout's own key and offset, so a program that says "coord"
    // reads the same bytes as one that says "mapcoor".
    const std::string layout_name = name == "coord" ? "mapcoor" : name;
    for (const auto& element : vertex_layout)
        if (layout_name == element.name)
            return &element;
    return nullptr;
}

} // namespace

void set_halo_color(const std::array<std::uint8_t, 4>& rgba)
{
    // The four bytes travel as one atomic word, so a reader cannot get a mix of two colours.
    // Copying with memcpy on both sides keeps red in the first byte whatever the byte order of the
    // machine.
    std::uint32_t word = 0;
    std::memcpy(&word, rgba.data(), sizeof word);
    halo_rgba_word.store(word, std::memory_order_relaxed);
}

std::array<std::uint8_t, 4> halo_color()
{
    const std::uint32_t word = halo_rgba_word.load(std::memory_order_relaxed);
    std::array<std::uint8_t, 4> rgba {};
    std::memcpy(rgba.data(), &word, sizeof word);
    return rgba;
}

// names_ is indexed by pass - 1, unlike the other per-pass arrays, so the order here must stay
// normal, halo, pick.
Sequence_shaders::Sequence_shaders(std::string normal_name, std::string halo_name, std::string pick_name)
    : names_ { std::move(normal_name), std::move(halo_name), std::move(pick_name) }
{ }

Sequence_shaders::~Sequence_shaders() = default;

std::shared_ptr<Sequence_shaders> Sequence_shaders::create_empty()
{
    // The constructor is protected, so make_shared could not call it.
    return std::shared_ptr<Sequence_shaders>(new Sequence_shaders({}, {}, {}));
}

bool Sequence_shaders::init_graphics_hardware_resources(const std::shared_ptr<HAL::Device>& device)
{
    if (initialised_)
        return true;
    // Each answer goes into a variable first; calling the three inside the && below would skip the
    // later passes after a failure.
    const bool normal = create_normal_program(device);
    const bool halo = create_halo_program(device);
    const bool pick = create_pick_program(device);
    initialised_ = true;
    return normal && halo && pick;
}

void Sequence_shaders::release_graphics_hardware_resources()
{
    attributes_ = {};
    programs_ = {};
    // Puts the locations back to -1 through the member initialisers.
    uniforms_ = {};
    initialised_ = false;
}

bool Sequence_shaders::create_normal_program(const std::shared_ptr<HAL::Device>&)
{
    return true;
}
bool Sequence_shaders::create_halo_program(const std::shared_ptr<HAL::Device>&)
{
    return true;
}
bool Sequence_shaders::create_pick_program(const std::shared_ptr<HAL::Device>&)
{
    return true;
}

void Sequence_shaders::apply(const std::shared_ptr<HAL::Device>&, const Display_properties&,
    const std::shared_ptr<HAL::Texture>&, const std::shared_ptr<Sequence>&, int)
{ }

void Sequence_shaders::finish(const std::shared_ptr<HAL::Device>& device, int pass)
{
    // A pass outside 1 to 3 lands on slot 0 and a pass that was not built has a null layout; both
    // are left alone.
    if (const auto& layout = attributes_[valid(pass)])
        layout->disable_attributes(device);
}

std::shared_ptr<HAL::Shader_program> Sequence_shaders::make_normal_program(
    const std::shared_ptr<HAL::Device>&, const std::string&)
{
    // A null program makes create_pass fail, so a family that builds a pass through create_pass
    // has to override the make hook of that pass.
    return nullptr;
}
std::shared_ptr<HAL::Shader_program> Sequence_shaders::make_halo_program(
    const std::shared_ptr<HAL::Device>&, const std::string&)
{
    return nullptr;
}
std::shared_ptr<HAL::Shader_program> Sequence_shaders::make_pick_program(
    const std::shared_ptr<HAL::Device>&, const std::string&)
{
    return nullptr;
}
bool Sequence_shaders::lookup_normal_uniforms(
    const std::shared_ptr<HAL::Device>&, const std::shared_ptr<HAL::Shader_program>&)
{
    return true;
}
bool Sequence_shaders::lookup_halo_uniforms(
    const std::shared_ptr<HAL::Device>&, const std::shared_ptr<HAL::Shader_program>&)
{
    return true;
}
bool Sequence_shaders::lookup_pick_uniforms(
    const std::shared_ptr<HAL::Device>&, const std::shared_ptr<HAL::Shader_program>&)
{
    return true;
}

// The pass must be 1 to 3, because program_name indexes its array unchecked. Nothing is stored
// until the layout is bound to the program, so a failure before that leaves the slots as they
// were.
bool Sequence_shaders::create_pass(
    const std::shared_ptr<HAL::Device>& device, int pass, const std::vector<std::string>& attribute_names)
{
    const std::string& name = program_name(pass);
    auto made = pass == normal_pass ? make_normal_program(device, name)
        : pass == halo_pass         ? make_halo_program(device, name)
                                    : make_pick_program(device, name);
    if (!made)
        return false;
    std::vector<HAL::Vertex_element> elements;
    for (const auto& attribute : attribute_names) {
        const auto* entry = layout_entry(attribute);
        if (!entry)
            return false;
        // The element keeps the program's spelling of the attribute, while key, component count
        // and offset come from the shared layout. All elements read from stream 0.
        elements.push_back({ entry->key, 0, entry->components, attribute, entry->offset });
    }
    auto layout = HAL::Vertex_attributes::create(device, elements, { { 0, sequence_vertex_stride } });
    if (!layout || !layout->bind_to_program(device, made))
        return false;
    attributes_[valid(pass)] = layout;
    programs_[valid(pass)] = made;
    return pass == normal_pass ? lookup_normal_uniforms(device, made)
        : pass == halo_pass    ? lookup_halo_uniforms(device, made)
                               : lookup_pick_uniforms(device, made);
}

// Writes through the given pointers as it goes, so after a false answer the earlier locations are
// filled in and the missing one is -1. A null sampler skips the texture lookup.
bool Sequence_shaders::lookup_named(
    const HAL::Shader_program& program, const std::vector<std::pair<const char*, int*>>& names, int* sampler)
{
    for (const auto& [name, location] : names) {
        *location = program.get_uniform_location(0, name);
        if (*location == -1)
            return false;
    }
    if (sampler) {
        *sampler = program.get_uniform_location(1, "sampler2d");
        if (*sampler == -1)
            return false;
    }
    return true;
}

// The pointer returned is not owning; it lasts as long as the program's slot is kept, that is
// until a release or a new create_pass.
HAL::Shader_program* Sequence_shaders::begin_apply(const std::shared_ptr<HAL::Device>& device, int pass)
{
    const auto& made = programs_[valid(pass)];
    if (valid(pass) == 0 || !made || !attributes_[valid(pass)])
        return nullptr;
    made->use(device);
    return made.get();
}

// Call it only after begin_apply gave a program for the same pass, since the slots are used here
// without a null check.
void Sequence_shaders::end_apply(const std::shared_ptr<HAL::Device>& device,
    const std::shared_ptr<HAL::Texture>& texture, int pass, bool with_texture)
{
    if (with_texture && texture)
        programs_[valid(pass)]->set_texture(device, uniforms_[valid(pass)].sampler, texture, 0);
    attributes_[valid(pass)]->enable_attributes(device, 0);
}

void Sequence_shaders::set_halo_uniform(
    const std::shared_ptr<HAL::Device>& device, HAL::Shader_program& program, int location)
{
    const auto c = halo_color();
    // The default bytes 0, 255, 255, 255 become 0, 1, 1, 1.
    program.set_uniform_4f(device, 0, location, c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f);
}

} // namespace Vexa_runtimecore::Map_renderer
