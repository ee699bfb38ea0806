#pragma once

#include "hal/resources/Shader_program.h"

namespace Vexa_runtimecore::HAL {

// A program compiled and linked from GLSL ES texts at run time, handed to a
// desktop context in its own dialect (glsl_for_context). Attribute
// locations are the linker's; vertex layouts look them up by name. A build
// that failed keeps program 0, so every uniform location is -1.
class Shader_program_OGL : public Shader_program
{
public:
    Shader_program_OGL() = default;
    Shader_program_OGL(const Shader_program_OGL&) = delete;
    Shader_program_OGL& operator=(const Shader_program_OGL&) = delete;
    ~Shader_program_OGL() override;

    // The linked program object, 0 until a build succeeded.
    unsigned program_name() const noexcept { return m_program; }

    // Compile and link logs go to standard error, each once per process,
    // naming the program (name) and the stage.
    bool initialize(const std::shared_ptr<Device>& device, const std::string& vertex_source,
        const std::string& fragment_source, const std::string& name) override;
    bool deactivate(const std::shared_ptr<Device>& device) override;
    int get_uniform_location(int stage, const std::string& name) const override;
    bool set_uniform_1i(const std::shared_ptr<Device>& device, int stage, int location, int x) override;
    bool set_uniform_2i(const std::shared_ptr<Device>& device, int stage, int location, int x, int y) override;
    bool set_uniform_3i(const std::shared_ptr<Device>& device, int stage, int location, int x, int y, int z) override;
    bool set_uniform_4i(
        const std::shared_ptr<Device>& device, int stage, int location, int x, int y, int z, int w) override;
    bool set_uniform_1iv(
        const std::shared_ptr<Device>& device, int stage, int location, int count, const std::int32_t* values) override;
    bool set_uniform_2iv(
        const std::shared_ptr<Device>& device, int stage, int location, int count, const std::int32_t* values) override;
    bool set_uniform_3iv(
        const std::shared_ptr<Device>& device, int stage, int location, int count, const std::int32_t* values) override;
    bool set_uniform_4iv(
        const std::shared_ptr<Device>& device, int stage, int location, int count, const std::int32_t* values) override;
    bool set_uniform_1f(const std::shared_ptr<Device>& device, int stage, int location, float x) override;
    bool set_uniform_2f(const std::shared_ptr<Device>& device, int stage, int location, float x, float y) override;
    bool set_uniform_3f(
        const std::shared_ptr<Device>& device, int stage, int location, float x, float y, float z) override;
    bool set_uniform_4f(
        const std::shared_ptr<Device>& device, int stage, int location, float x, float y, float z, float w) override;
    bool set_uniform_1fv(
        const std::shared_ptr<Device>& device, int stage, int location, int count, const float* values) override;
    bool set_uniform_2fv(
        const std::shared_ptr<Device>& device, int stage, int location, int count, const float* values) override;
    bool set_uniform_3fv(
        const std::shared_ptr<Device>& device, int stage, int location, int count, const float* values) override;
    bool set_uniform_4fv(
        const std::shared_ptr<Device>& device, int stage, int location, int count, const float* values) override;
    bool set_uniform_matrix4(
        const std::shared_ptr<Device>& device, int stage, int location, const float* values) override;
    bool set_uniform_matrix4_transposed(
        const std::shared_ptr<Device>& device, int stage, int location, const float* values) override;
    void activate_(const std::shared_ptr<Device>& device) override;
    bool bind_texture(const std::shared_ptr<Device>& device, int stage, int location, int unit,
        const std::shared_ptr<Texture>& texture) override;
    bool bind_uniform_buffer(const std::shared_ptr<Device>& device, int stage, int location,
        const std::shared_ptr<Uniform_buffer>& uniform_buffer, int slot) override;

private:
    unsigned m_vertex_shader = 0;
    unsigned m_fragment_shader = 0;
    unsigned m_program = 0;
};

} // namespace Vexa_runtimecore::HAL
