/*
 * Builds small programs and checks them through what OpenGL itself reports: the current program
 * and the uniform values read back with glGetUniform. A refused build still gives an object, with
 * program 0 and no uniform locations, and its log goes to stderr. Plain uniforms are written at
 * once to the program in use, while texture bindings are recorded and wait for apply_states.
 * Activation goes through the device's Bind_helper, which skips a program it takes to be current.
 */
#include "hal/resources/Shader_program_OGL.h"

#include "hal/resources/Bind_helper.h"
#include "hal/resources/Texture.h"

#include "gl_resources.h"
#include "support/Fresh_process.h"

#include <sstream>
#include <string>

using namespace Vexa_runtimecore::HAL;

namespace {

const char* const vertex_source
    = "attribute vec2 a_position; void main() { gl_Position = vec4(a_position, 0.0, 1.0); }";
// Every uniform takes part in the colour. A linker may drop an unused one, and its location would
// then be -1. The array is read at index 1 for the same reason: it has to stay active up to that
// element.
const char* const fragment_source = R"(
precision mediump float;
uniform sampler2D u_first;
uniform sampler2D u_second;
uniform vec4 u_colour;
uniform mat4 u_matrix;
uniform ivec2 u_counts[2];
void main()
{
    gl_FragColor = texture2D(u_first, vec2(0.5)) + texture2D(u_second, vec2(0.5)) + u_colour
        + u_matrix[1] + vec4(float(u_counts[1].y));
})";

// A refusal ends with a blank line after the driver's log.
bool ends_with_blank_line(const std::string& log)
{
    // The length is checked first: on a shorter log size() - 2 would wrap around and compare would
    // throw.
    return log.size() >= 2 && log.compare(log.size() - 2, 2, "\n\n") == 0;
}

// Asks the program object directly, so the program needn't be current. The -1 remains if OpenGL
// refuses the query, and no test expects that value.
GLint uniform_integer(const Shader_program_OGL& program, int location)
{
    GLint value = -1;
    glGetUniformiv(program.program_name(), location, &value);
    return value;
}

// All programs made here carry the name "test"; a case that looks for the name in the log calls
// create itself.
std::shared_ptr<Shader_program_OGL> build(const std::shared_ptr<Device>& device, const std::string& fragment)
{
    return std::static_pointer_cast<Shader_program_OGL>(
        Shader_program::create(device, vertex_source, fragment, "test"));
}

} // namespace

// A refusal is written once a process: the cases that read it run in a
// process of their own, so they pass in any order and when repeated.
using Shader_program_OGL_test = Gl_resources_test;

TEST_F(Shader_program_OGL_test, a_failed_build_writes_the_log_and_keeps_program_0)
{
    if (run_in_fresh_process())
        return;
    // Capturing starts before the build, since the log is written while create runs.
    testing::internal::CaptureStderr();
    const auto broken = build(device, "void main() { this is not glsl }");
    const std::string log = testing::internal::GetCapturedStderr();
    // create returns an object even for a source that doesn't compile. Program 0 marks it as
    // unusable.
    EXPECT_EQ(broken->program_name(), 0u);
    // rfind from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(log.rfind("Error compiling shader: ", 0), 0u) << log;
    EXPECT_TRUE(ends_with_blank_line(log)) << log;
    for (const char* name : { "u_first", "u_colour", "missing" })
        EXPECT_EQ(broken->get_uniform_location(1, name), -1);

    // Both stages compile but disagree on a varying: the link fails.
    testing::internal::CaptureStderr();
    // The varying is a vec2 in one stage and a vec3 in the other. This second refusal is also
    // called "test" and is still written, so being written once does not hang on the name alone.
    const auto unlinked = std::static_pointer_cast<Shader_program_OGL>(Shader_program::create(device,
        "attribute vec2 p; varying vec2 v; void main() { v = p; gl_Position = vec4(p, 0.0, 1.0); }",
        "precision mediump float; varying vec3 v; void main() { gl_FragColor = vec4(v, 1.0); }", "test"));
    const std::string link_log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(unlinked->program_name(), 0u);
    EXPECT_EQ(link_log.rfind("Error linking program: ", 0), 0u) << link_log;
    EXPECT_TRUE(ends_with_blank_line(link_log)) << link_log;
    EXPECT_EQ(unlinked->get_uniform_location(1, "v"), -1);
}

// A creator whose program is refused tries again at every frame: the
// refusal is written once, naming the program and the stage, and every
// build fails alike.
TEST_F(Shader_program_OGL_test, a_refusal_is_written_once_naming_the_program_and_the_stage)
{
    if (run_in_fresh_process())
        return;
    testing::internal::CaptureStderr();
    // Each round makes one compile failure and one link failure, six refusals in all, of which two
    // may be written.
    for (int frame = 0; frame < 3; ++frame) {
        const auto broken = std::static_pointer_cast<Shader_program_OGL>(
            Shader_program::create(device, vertex_source, "void main() { not glsl }", "refused_once"));
        EXPECT_EQ(broken->program_name(), 0u) << frame;
        const auto unlinked = std::static_pointer_cast<Shader_program_OGL>(Shader_program::create(device,
            "attribute vec2 p; varying vec2 v; void main() { v = p; gl_Position = vec4(p, 0.0, 1.0); }",
            "precision mediump float; varying vec3 v; void main() { gl_FragColor = vec4(v, 1.0); }", "unlinked_once"));
        EXPECT_EQ(unlinked->program_name(), 0u) << frame;
    }
    const std::string log = testing::internal::GetCapturedStderr();
    // Counts every place where the text occurs, moving on by one character after each hit.
    const auto count = [&log](const std::string& text) {
        int found = 0;
        for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++found;
        return found;
    };
    // The counts work in pairs: the bare prefix found once means there was no other refusal of
    // that sort, and the longer text found once means that this one carried the program's name,
    // and for a compile error the stage.
    EXPECT_EQ(count("Error compiling shader: "), 1) << log;
    EXPECT_EQ(count("Error compiling shader: refused_once (fragment shader): "), 1) << log;
    EXPECT_EQ(count("Error linking program: "), 1) << log;
    EXPECT_EQ(count("Error linking program: unlinked_once: "), 1) << log;
}

TEST_F(Shader_program_OGL_test, use_activates_only_another_program_and_deactivate_forgets_it)
{
    const auto first = build(device, fragment_source);
    const auto second = build(device, fragment_source);
    // Without this check a failed build would have the name 0, and the comparison below would pass
    // with no program active.
    ASSERT_NE(first->program_name(), 0u);
    EXPECT_TRUE(first->use(device));
    EXPECT_EQ(gl_integer(GL_CURRENT_PROGRAM), GLint(first->program_name()));
    // The Bind_helper knows first is current: a program made current behind
    // its back stays.
    glUseProgram(second->program_name());
    first->use(device);
    EXPECT_EQ(gl_integer(GL_CURRENT_PROGRAM), GLint(second->program_name()));
    // OpenGL already has second here, but the helper still believes in first; this call brings its
    // record in line.
    second->use(device);
    EXPECT_EQ(device->bind_helper()->current_program(), second);

    // Must clear both OpenGL and the helper's record, or a later use of second would be skipped
    // with no program active.
    EXPECT_TRUE(second->deactivate(device));
    EXPECT_EQ(gl_integer(GL_CURRENT_PROGRAM), 0);
    EXPECT_EQ(device->bind_helper()->current_program(), nullptr);
    EXPECT_EQ(device->bind_helper()->current_program_id(), -1);
}

TEST_F(Shader_program_OGL_test, texture_bindings_wait_for_apply_states)
{
    const auto program = build(device, fragment_source);
    program->use(device);
    // Looked up in the linked program; the asserts below keep a -1 from reaching the setters, as
    // OpenGL silently ignores writes to that location.
    const int first = program->get_uniform_location(1, "u_first");
    const int second = program->get_uniform_location(1, "u_second");
    ASSERT_NE(first, -1);
    ASSERT_NE(second, -1);
    const auto texture = Texture::create();

    // A null texture is refused, so unit 3 must not turn up in any later check.
    EXPECT_FALSE(program->set_texture(device, first, nullptr, 3));
    EXPECT_TRUE(program->set_texture(device, first, texture, 2));
    EXPECT_TRUE(program->set_texture(device, second, texture, 5));
    // Samplers start at 0 after linking, so 0 shows that set_texture has only taken a note so far.
    EXPECT_EQ(uniform_integer(*program, first), 0);
    EXPECT_EQ(uniform_integer(*program, second), 0);

    device->apply_states();
    EXPECT_EQ(uniform_integer(*program, first), 2);
    EXPECT_EQ(uniform_integer(*program, second), 5);
    // Applied bindings are forgotten; the null one was never recorded.
    program->set_uniform_1i(device, 1, first, 4);
    device->apply_states();
    EXPECT_EQ(uniform_integer(*program, first), 4);
}

TEST_F(Shader_program_OGL_test, setters_reach_the_current_program)
{
    const auto program = build(device, fragment_source);
    // Has to come first, because OpenGL writes uniforms into whichever program is current.
    program->use(device);
    const int colour = program->get_uniform_location(1, "u_colour");
    const int matrix = program->get_uniform_location(1, "u_matrix");
    const int counts = program->get_uniform_location(1, "u_counts");
    EXPECT_TRUE(program->set_uniform_4f(device, 1, colour, 0.25f, 0.5f, 0.75f, 1.0f));
    const std::int32_t count_values[] = { 1, 2, 3, 4 };
    // The count is in array elements, not integers: two ivec2 make the four values, so u_counts[1]
    // receives 3 and 4. The location of the bare array name is that of element 0.
    EXPECT_TRUE(program->set_uniform_2iv(device, 1, counts, 2, count_values));
    float values[16];
    for (int i = 0; i < 16; ++i)
        values[i] = static_cast<float>(i);
    EXPECT_TRUE(program->set_uniform_matrix4_transposed(device, 1, matrix, values));
    // OpenGL reports a setter whose type doesn't fit the uniform as an error and leaves the value
    // alone, so the check comes before reading back.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    GLfloat read[16];
    glGetUniformfv(program->program_name(), colour, read);
    EXPECT_EQ(std::vector<float>(read, read + 4), (std::vector<float> { 0.25f, 0.5f, 0.75f, 1.0f }));
    GLint read_counts[2];
    glGetUniformiv(program->program_name(), program->get_uniform_location(1, "u_counts[1]"), read_counts);
    EXPECT_EQ(read_counts[0], 3);
    EXPECT_EQ(read_counts[1], 4);
    // Row after row in, column after column in the program: column 1 holds
    // the second value of each row.
    glGetUniformfv(program->program_name(), matrix, read);
    // The value at row r and column c is 4 * r + c, so column 1 is 1, 5, 9, 13. The plain setter
    // below takes the same 16 floats as columns already, and there column 1 is 4, 5, 6, 7.
    EXPECT_EQ(std::vector<float>(read + 4, read + 8), (std::vector<float> { 1, 5, 9, 13 }));
    EXPECT_TRUE(program->set_uniform_matrix4(device, 1, matrix, values));
    glGetUniformfv(program->program_name(), matrix, read);
    EXPECT_EQ(std::vector<float>(read + 4, read + 8), (std::vector<float> { 4, 5, 6, 7 }));
    // A null buffer of size 0 counts as success, not as a refusal.
    EXPECT_TRUE(program->bind_uniform_buffer(device, 1, 0, nullptr, 0));
}

TEST_F(Shader_program_OGL_test, programs_print_consecutive_numbers)
{
    // The two are built back to back: a program made in between would take the next number and
    // break the + 1 below.
    const auto first = build(device, fragment_source);
    const auto second = build(device, fragment_source);
    std::ostringstream text;
    first->print(text);
    second->print(text);
    EXPECT_EQ(text.str(),
        "Shader_program " + std::to_string(first->id()) + "\nShader_program " + std::to_string(first->id() + 1) + "\n");
}
