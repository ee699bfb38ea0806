#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::HAL {
class Device;
class Shader_program;
class Texture;
class Vertex_attributes;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {

class Display_properties;
class Sequence;

// The colour the halo passes draw selected graphics with, bytes red, green,
// blue, alpha; opaque cyan until a graphics layer stores its selection
// colour before drawing. Read and written on the drawing thread.
void set_halo_color(const std::array<std::uint8_t, 4>& rgba);
std::array<std::uint8_t, 4> halo_color();

// One shader family: for each draw pass (1 normal, 2 halo, 3 pick) a GPU
// program and the vertex layout that feeds it, and the uniforms it sets
// from the display state and the sequence before a run is drawn. Alone it
// is the empty family of placeholder sequences. Used on the drawing thread
// only.
class Sequence_shaders
{
public:
    static constexpr int normal_pass = 1;
    static constexpr int halo_pass = 2;
    static constexpr int pick_pass = 3;

    static std::shared_ptr<Sequence_shaders> create_empty();
    virtual ~Sequence_shaders();
    Sequence_shaders(const Sequence_shaders&) = delete;
    Sequence_shaders& operator=(const Sequence_shaders&) = delete;

    // Creates the three passes once, each whatever the others answered;
    // false when one failed. The family counts as initialised either way
    // and is not tried again until released.
    bool init_graphics_hardware_resources(const std::shared_ptr<HAL::Device>& device);
    void release_graphics_hardware_resources();
    bool initialised() const { return initialised_; }

    virtual bool create_normal_program(const std::shared_ptr<HAL::Device>& device);
    virtual bool create_halo_program(const std::shared_ptr<HAL::Device>& device);
    virtual bool create_pick_program(const std::shared_ptr<HAL::Device>& device);

    // Makes the pass's program current with its uniforms and texture and
    // enables its attributes; nothing for a pass without program or layout.
    virtual void apply(const std::shared_ptr<HAL::Device>& device, const Display_properties& display_state,
        const std::shared_ptr<HAL::Texture>& texture, const std::shared_ptr<Sequence>& sequence, int pass);
    void finish(const std::shared_ptr<HAL::Device>& device, int pass);

    virtual std::shared_ptr<HAL::Shader_program> make_normal_program(
        const std::shared_ptr<HAL::Device>& device, const std::string& name);
    virtual std::shared_ptr<HAL::Shader_program> make_halo_program(
        const std::shared_ptr<HAL::Device>& device, const std::string& name);
    virtual std::shared_ptr<HAL::Shader_program> make_pick_program(
        const std::shared_ptr<HAL::Device>& device, const std::string& name);
    virtual bool lookup_normal_uniforms(
        const std::shared_ptr<HAL::Device>& device, const std::shared_ptr<HAL::Shader_program>& program);
    virtual bool lookup_halo_uniforms(
        const std::shared_ptr<HAL::Device>& device, const std::shared_ptr<HAL::Shader_program>& program);
    virtual bool lookup_pick_uniforms(
        const std::shared_ptr<HAL::Device>& device, const std::shared_ptr<HAL::Shader_program>& program);

    const std::string& program_name(int pass) const { return names_[static_cast<std::size_t>(pass - 1)]; }
    const std::shared_ptr<HAL::Shader_program>& program(int pass) const { return programs_[valid(pass)]; }
    const std::shared_ptr<HAL::Vertex_attributes>& attributes(int pass) const { return attributes_[valid(pass)]; }

    // The halo pass's shift of t: 0.5 while the sequence drawn has a halo.
    float halo_offset = 0;

protected:
    // Where a pass's uniforms are; -1 until looked up. The matrix fields
    // hold "world_matrix"/"pos_matrix", "matrix_anti_sr"/"o_matrix" and
    // "tex_matrix"; opacity is "opacity" or "opacityXoffsetY".
    struct Uniform_locations
    {
        int world = -1;
        int offset = -1;
        int texture_matrix = -1;
        int opacity = -1;
        int highlight = -1;
        int sampler = -1;
    };

    Sequence_shaders(std::string normal_name, std::string halo_name, std::string pick_name);

    // Makes and binds one pass: its program, the layout of the named
    // attributes (the line family calls "mapcoor" "coord"), then its
    // uniforms. False at the first step that fails.
    bool create_pass(const std::shared_ptr<HAL::Device>& device, int pass, const std::vector<std::string>& attributes);
    // get_uniform_location for each name on the vertex stage into the
    // fields given, then "sampler2d" on the fragment stage when asked;
    // false at the first missing one.
    static bool lookup_named(
        const HAL::Shader_program& program, const std::vector<std::pair<const char*, int*>>& names, int* sampler);
    // The pass's program in use and its locations, or null when the pass
    // cannot draw.
    HAL::Shader_program* begin_apply(const std::shared_ptr<HAL::Device>& device, int pass);
    void end_apply(const std::shared_ptr<HAL::Device>& device, const std::shared_ptr<HAL::Texture>& texture, int pass,
        bool with_texture);
    // "highlight_color": the halo colour's bytes over 255.
    static void set_halo_uniform(
        const std::shared_ptr<HAL::Device>& device, HAL::Shader_program& program, int location);

    std::array<Uniform_locations, 4> uniforms_;

private:
    static std::size_t valid(int pass) { return pass >= 1 && pass <= 3 ? static_cast<std::size_t>(pass) : 0; }

    std::array<std::shared_ptr<HAL::Vertex_attributes>, 4> attributes_;
    std::array<std::shared_ptr<HAL::Shader_program>, 4> programs_;
    bool initialised_ = false;
    std::array<std::string, 3> names_;
};

} // namespace Vexa_runtimecore::Map_renderer
