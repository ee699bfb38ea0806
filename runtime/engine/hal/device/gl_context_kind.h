#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Vexa_runtimecore::HAL {

// What the OpenGL context the engine draws on is. The engine's programs and
// extension calls are OpenGL ES 2's; a host may hand it a desktop context
// instead (Qt Quick makes one on Linux unless the application asked for
// OpenGL ES), which takes other names for some of them and, in a core
// profile, refuses some of OpenGL ES 2's defaults.
struct Gl_context_kind
{
    // OpenGL ES, as opposed to desktop OpenGL.
    bool es = true;
    // A desktop core profile: no vertex array object 0 to draw with, no
    // alpha or luminance textures, extensions listed only one by one.
    bool core_profile = false;
    int major = 2;
    int minor = 0;
    // Whether the shader compiler takes GLSL ES 1.00 texts ("#version 100"):
    // every OpenGL ES context, and a desktop one with
    // GL_ARB_ES2_compatibility.
    bool takes_glsl_es = true;
    // The context's extension names, sorted.
    std::vector<std::string> extensions;

    bool has_extension(std::string_view name) const;
    bool version_at_least(int wanted_major, int wanted_minor) const noexcept;
};

// The kind read from the version and extension strings of a context.
// profile_mask is GL_CONTEXT_PROFILE_MASK's value (desktop 3.2 and later).
Gl_context_kind gl_context_kind_from(
    std::string_view version, int profile_mask, const std::vector<std::string>& extensions);

// The kind of the context current on the calling thread, read at the first
// call that finds one and then kept: every context the engine draws on in
// one process comes from one host and driver. Null while no context is
// current.
const Gl_context_kind* current_gl_context_kind();

} // namespace Vexa_runtimecore::HAL
