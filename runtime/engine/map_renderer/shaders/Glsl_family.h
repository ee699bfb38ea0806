#pragma once

#include "hal/resources/Shader_program.h"
#include "map_renderer/shaders/Sequence_shaders.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// The OpenGL ES variant of a shader family: each pass's program made from
// the GLSL ES texts the variant supplies, and its uniforms found by name in
// the order the variant lists them ("sampler2d" of the fragment stage
// last, where the pass samples); the first one missing fails the pass.
template <typename Family>
class Glsl_family : public Family
{
public:
    std::shared_ptr<HAL::Shader_program> make_normal_program(
        const std::shared_ptr<HAL::Device>& device, const std::string& name) override
    {
        return make_program(device, Sequence_shaders::normal_pass, name);
    }
    std::shared_ptr<HAL::Shader_program> make_halo_program(
        const std::shared_ptr<HAL::Device>& device, const std::string& name) override
    {
        return make_program(device, Sequence_shaders::halo_pass, name);
    }
    std::shared_ptr<HAL::Shader_program> make_pick_program(
        const std::shared_ptr<HAL::Device>& device, const std::string& name) override
    {
        return make_program(device, Sequence_shaders::pick_pass, name);
    }
    bool lookup_normal_uniforms(
        const std::shared_ptr<HAL::Device>&, const std::shared_ptr<HAL::Shader_program>& program) override
    {
        return lookup(*program, Sequence_shaders::normal_pass);
    }
    bool lookup_halo_uniforms(
        const std::shared_ptr<HAL::Device>&, const std::shared_ptr<HAL::Shader_program>& program) override
    {
        return lookup(*program, Sequence_shaders::halo_pass);
    }
    bool lookup_pick_uniforms(
        const std::shared_ptr<HAL::Device>&, const std::shared_ptr<HAL::Shader_program>& program) override
    {
        return lookup(*program, Sequence_shaders::pick_pass);
    }

protected:
    using Locations = typename Family::Uniform_locations;
    struct Uniform_name
    {
        const char* name;
        int Locations::*location;
    };

    virtual const char* glsl_vertex(int pass) const = 0;
    virtual const char* glsl_fragment(int pass) const = 0;
    // The vertex-stage uniforms of the pass in look-up order.
    virtual std::vector<Uniform_name> uniform_names(int pass) const = 0;
    virtual bool samples(int /*pass*/) const { return true; }

private:
    std::shared_ptr<HAL::Shader_program> make_program(
        const std::shared_ptr<HAL::Device>& device, int pass, const std::string& name) const
    {
        return HAL::Shader_program::create(device, glsl_vertex(pass), glsl_fragment(pass), name);
    }

    bool lookup(const HAL::Shader_program& program, int pass)
    {
        auto& locations = this->uniforms_[static_cast<std::size_t>(pass)];
        std::vector<std::pair<const char*, int*>> names;
        for (const auto& uniform : uniform_names(pass))
            names.emplace_back(uniform.name, &(locations.*uniform.location));
        return Sequence_shaders::lookup_named(program, names, samples(pass) ? &locations.sampler : nullptr);
    }
};

} // namespace Vexa_runtimecore::Map_renderer
