/*
 * Checks how gl_context_kind_from reads a context's version string, profile mask and extension
 * list, and how the resulting Gl_context_kind answers questions about them. It works on plain
 * strings and numbers, so no OpenGL context is needed.
 */
#include "hal/device/gl_context_kind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gl_context_kind_test {

using namespace Vexa_runtimecore::HAL;

// The version strings of Mesa's llvmpipe in the contexts a host can make.
TEST(gl_context_kind_from, tells_opengl_es_from_the_desktop_profiles_and_who_takes_glsl_es)
{
    const std::vector<std::string> es2_compatible { "GL_ARB_vertex_array_object", "GL_ARB_ES2_compatibility" };
    // Mask 1 goes with the core profile and 2 with the compatibility profile. The OpenGL ES rows
    // take GLSL ES with no extension listed, while the desktop rows take it only with
    // GL_ARB_ES2_compatibility. The row "10.12 vendor build" has to give 10 and 12, so reading a
    // single digit on either side of the point would fail.
    const struct
    {
        const char* version;
        int profile_mask;
        std::vector<std::string> extensions;
        bool es;
        bool core;
        int major;
        int minor;
        bool takes_glsl_es;
    } cases[] = {
        { "OpenGL ES 2.0 Mesa 22.3.6", 0, {}, true, false, 2, 0, true },
        { "OpenGL ES 3.2 Mesa 22.3.6", 0, {}, true, false, 3, 2, true },
        { "4.5 (Compatibility Profile) Mesa 22.3.6", 2, es2_compatible, false, false, 4, 5, true },
        { "4.5 (Core Profile) Mesa 22.3.6", 1, es2_compatible, false, true, 4, 5, true },
        // Without the extension desktop contexts get desktop GLSL.
        { "2.1 Mesa 22.3.6", 0, { "GL_ARB_vertex_array_object" }, false, false, 2, 1, false },
        { "3.3 (Core Profile) Mesa 22.3.6", 1, {}, false, true, 3, 3, false },
        { "10.12 vendor build", 0, {}, false, false, 10, 12, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const Gl_context_kind kind = gl_context_kind_from(c.version, c.profile_mask, c.extensions);
        EXPECT_EQ(kind.es, c.es);
        EXPECT_EQ(kind.core_profile, c.core);
        EXPECT_EQ(kind.major, c.major);
        EXPECT_EQ(kind.minor, c.minor);
        EXPECT_EQ(kind.takes_glsl_es, c.takes_glsl_es);
    }
}

TEST(gl_context_kind_from, answers_whole_extension_names_and_versions)
{
    const Gl_context_kind kind = gl_context_kind_from(
        "3.1 Mesa", 0, { "GL_EXT_blend_minmax_extra", "GL_ARB_vertex_array_object", "GL_ARB_ES2_compatibility" });
    EXPECT_TRUE(kind.has_extension("GL_ARB_vertex_array_object"));
    // A name that only starts another is not that one.
    EXPECT_FALSE(kind.has_extension("GL_EXT_blend_minmax"));
    EXPECT_FALSE(kind.has_extension("GL_ARB_vertex_array"));
    EXPECT_TRUE(kind.version_at_least(3, 1));
    // The major version decides first: 3.1 is at least 2.9 although its minor number is smaller.
    EXPECT_TRUE(kind.version_at_least(2, 9));
    EXPECT_FALSE(kind.version_at_least(3, 2));
    // The other way round, minor 1 against 0 doesn't make up for major 3 against 4.
    EXPECT_FALSE(kind.version_at_least(4, 0));
}

} // namespace gl_context_kind_test
