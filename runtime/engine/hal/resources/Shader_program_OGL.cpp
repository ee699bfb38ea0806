/*
 * Builds a program from GLSL ES sources and sets its uniforms through OpenGL ES 2. initialize
 * compiles both stages, translating them when the context kind is known, and links them; driver
 * logs go to stderr once each. m_program stays 0 until a link succeeds, and the lookup and
 * activation methods rely on that. The uniform setters and bind_texture act on whichever program
 * is in use, so the Bind_helper must have activated this one first.
 */
#include "hal/resources/Shader_program_OGL.h"

#include "hal/device/gl_context_kind.h"
#include "hal/resources/Bind_helper.h"
#include "hal/resources/Device.h"
#include "hal/resources/glsl_dialect.h"

#include <GLES2/gl2.h>

#include <array>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Vexa_runtimecore::HAL {

namespace {

// The object's log when it holds more than its terminating NUL, else empty.
template <typename Get_length, typename Get_log>
std::string info_log(GLuint object, Get_length get_length, Get_log get_log)
{
    GLint length = 0;
    get_length(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating NUL, so 1 means an empty log and 0 means none.
    if (length <= 1)
        return {};
    std::vector<char> log(static_cast<std::size_t>(length));
    get_log(object, length, nullptr, log.data());
    // Guarantees an end for the conversion to a string, which reads up to the first NUL.
    log.back() = '\0';
    return log.data();
}

// Writes a refusal of the driver once per process: a creator that fails
// tries again at every frame, and the same log each time would bury
// everything else.
void report_once(const char* what, const std::string& name, const char* stage, const std::string& log)
{
    // For a program named sky and the vertex stage the text begins "sky (vertex shader): "; a link
    // error has a null stage and leaves the brackets out.
    std::string text = (name.empty() ? std::string("unnamed program") : name)
        + (stage ? std::string(" (") + stage + " shader)" : std::string()) + ": " + log;
    // Shared by all programs. The whole text is the key, so the same log under another program
    // name is still written.
    static std::mutex mutex;
    static std::set<std::string> reported;
    {
        // Held only for the lookup, so writing to stderr does not keep other threads waiting.
        const std::lock_guard<std::mutex> lock(mutex);
        if (!reported.insert(text).second)
            return;
    }
    std::fprintf(stderr, "%s: %s\n", what, text.c_str());
    std::fputs("\n", stderr);
}

// The compiled shader, or 0 after writing the driver's log.
GLuint compile_shader(
    Shader_stage stage, const std::string& es_source, const Gl_context_kind* kind, const std::string& program_name)
{
    const GLuint shader = glCreateShader(stage == Shader_stage::vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    if (shader == 0)
        return 0;
    // Without a known context kind the source is compiled unchanged.
    const std::string source = kind ? glsl_for_context(es_source, stage, *kind) : es_source;
    // Points into source, which must live until glShaderSource has copied it. The null length
    // array there means the text ends at its NUL.
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != 0)
        return shader;
    // Read before glDeleteShader, which may destroy the log with the shader.
    const std::string log = info_log(shader, glGetShaderiv, glGetShaderInfoLog);
    if (!log.empty())
        report_once("Error compiling shader", program_name, stage == Shader_stage::vertex ? "vertex" : "fragment", log);
    glDeleteShader(shader);
    return 0;
}

} // namespace

Shader_program_OGL::~Shader_program_OGL()
{
    // OpenGL ignores the name 0 in these calls, so a program that was never built, or only partly,
    // is destroyed the same way. The context must still be current.
    glDeleteProgram(m_program);
    glDeleteShader(m_vertex_shader);
    glDeleteShader(m_fragment_shader);
}

bool Shader_program_OGL::initialize(const std::shared_ptr<Device>& /*device*/, const std::string& vertex_source,
    const std::string& fragment_source, const std::string& name)
{
    // The texts are GLSL ES; a desktop context gets them in its own dialect.
    const Gl_context_kind* kind = current_gl_context_kind();
    // A second build replaces the first.
    glDeleteProgram(m_program);
    glDeleteShader(m_vertex_shader);
    glDeleteShader(m_fragment_shader);
    // Cleared because the early returns below would otherwise leave deleted names for the
    // destructor to delete again. m_vertex_shader is overwritten by the next statement, with 0 on
    // failure.
    m_program = m_fragment_shader = 0;
    m_vertex_shader = compile_shader(Shader_stage::vertex, vertex_source, kind, name);
    if (m_vertex_shader == 0)
        return false;
    m_fragment_shader = compile_shader(Shader_stage::fragment, fragment_source, kind, name);
    // The vertex shader is kept here; the next initialize or the destructor deletes it.
    if (m_fragment_shader == 0)
        return false;
    // Held in a local until the link has succeeded, so a failed build leaves m_program at 0.
    const GLuint program = glCreateProgram();
    if (program == 0)
        return false;
    glAttachShader(program, m_vertex_shader);
    glAttachShader(program, m_fragment_shader);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != 0) {
        m_program = program;
        return true;
    }
    const std::string log = info_log(program, glGetProgramiv, glGetProgramInfoLog);
    if (!log.empty())
        report_once("Error linking program", name, nullptr, log);
    glDeleteProgram(program);
    return false;
}

bool Shader_program_OGL::deactivate(const std::shared_ptr<Device>& device)
{
    glUseProgram(0);
    // weak_from_this().lock() gives null when no shared pointer owns the program, where
    // shared_from_this would throw.
    if (device)
        device->bind_helper()->unbind_program(weak_from_this().lock());
    return true;
}

int Shader_program_OGL::get_uniform_location(int /*stage*/, const std::string& name) const
{
    if (m_program == 0)
        return -1;
    // The stage is not needed: OpenGL gives a uniform one location for the whole linked program.
    // An unknown name gives -1.
    return glGetUniformLocation(m_program, name.c_str());
}

bool Shader_program_OGL::set_uniform_1i(const std::shared_ptr<Device>&, int, int location, int x)
{
    // OpenGL silently ignores location -1, so a uniform the program lacks does no harm. The answer
    // is true whatever OpenGL made of the call, here and in the other setters.
    glUniform1i(location, x);
    return true;
}

bool Shader_program_OGL::set_uniform_2i(const std::shared_ptr<Device>&, int, int location, int x, int y)
{
    glUniform2i(location, x, y);
    return true;
}

bool Shader_program_OGL::set_uniform_3i(const std::shared_ptr<Device>&, int, int location, int x, int y, int z)
{
    glUniform3i(location, x, y, z);
    return true;
}

bool Shader_program_OGL::set_uniform_4i(const std::shared_ptr<Device>&, int, int location, int x, int y, int z, int w)
{
    glUniform4i(location, x, y, z, w);
    return true;
}

bool Shader_program_OGL::set_uniform_1iv(
    const std::shared_ptr<Device>&, int, int location, int count, const std::int32_t* values)
{
    // In the array setters count is the number of uniform array elements, not of single values.
    glUniform1iv(location, count, values);
    return true;
}

bool Shader_program_OGL::set_uniform_2iv(
    const std::shared_ptr<Device>&, int, int location, int count, const std::int32_t* values)
{
    // A count of 3 reads six integers, two for each element.
    glUniform2iv(location, count, values);
    return true;
}

bool Shader_program_OGL::set_uniform_3iv(
    const std::shared_ptr<Device>&, int, int location, int count, const std::int32_t* values)
{
    glUniform3iv(location, count, values);
    return true;
}

bool Shader_program_OGL::set_uniform_4iv(
    const std::shared_ptr<Device>&, int, int location, int count, const std::int32_t* values)
{
    glUniform4iv(location, count, values);
    return true;
}

bool Shader_program_OGL::set_uniform_1f(const std::shared_ptr<Device>&, int, int location, float x)
{
    glUniform1f(location, x);
    return true;
}

bool Shader_program_OGL::set_uniform_2f(const std::shared_ptr<Device>&, int, int location, float x, float y)
{
    glUniform2f(location, x, y);
    return true;
}

bool Shader_program_OGL::set_uniform_3f(const std::shared_ptr<Device>&, int, int location, float x, float y, float z)
{
    glUniform3f(location, x, y, z);
    return true;
}

bool Shader_program_OGL::set_uniform_4f(
    const std::shared_ptr<Device>&, int, int location, float x, float y, float z, float w)
{
    glUniform4f(location, x, y, z, w);
    return true;
}

bool Shader_program_OGL::set_uniform_1fv(
    const std::shared_ptr<Device>&, int, int location, int count, const float* values)
{
    // One float for each element, so values must hold at least count floats.
    glUniform1fv(location, count, values);
    return true;
}

bool Shader_program_OGL::set_uniform_2fv(
    const std::shared_ptr<Device>&, int, int location, int count, const float* values)
{
    glUniform2fv(location, count, values);
    return true;
}

bool Shader_program_OGL::set_uniform_3fv(
    const std::shared_ptr<Device>&, int, int location, int count, const float* values)
{
    glUniform3fv(location, count, values);
    return true;
}

bool Shader_program_OGL::set_uniform_4fv(
    const std::shared_ptr<Device>&, int, int location, int count, const float* values)
{
    // A count of 2 reads eight floats, four for each element.
    glUniform4fv(location, count, values);
    return true;
}

bool Shader_program_OGL::set_uniform_matrix4(const std::shared_ptr<Device>&, int, int location, const float* values)
{
    // OpenGL expects column after column, which is how the caller supplies them, so they go up
    // unchanged.
    glUniformMatrix4fv(location, 1, GL_FALSE, values);
    return true;
}

bool Shader_program_OGL::set_uniform_matrix4_transposed(
    const std::shared_ptr<Device>&, int, int location, const float* values)
{
    // OpenGL ES 2 refuses to transpose (GL_INVALID_VALUE): the matrix is
    // transposed here and uploaded as it then stands.
    std::array<float, 16> transposed {};
    // The value at row 1, column 2 is values[6] and moves to transposed[9], its place when columns
    // follow one another.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            transposed[static_cast<std::size_t>(column * 4 + row)] = values[row * 4 + column];
    glUniformMatrix4fv(location, 1, GL_FALSE, transposed.data());
    return true;
}

void Shader_program_OGL::activate_(const std::shared_ptr<Device>& /*device*/)
{
    // After a failed build m_program is 0, which leaves no program in use.
    glUseProgram(m_program);
}

bool Shader_program_OGL::bind_texture(
    const std::shared_ptr<Device>&, int, int location, int unit, const std::shared_ptr<Texture>& texture)
{
    if (!texture)
        return false;
    // A sampler uniform holds the number of a texture unit, not a texture's id: for unit 2 the
    // value sent is 2.
    glUniform1i(location, unit);
    return true;
}

bool Shader_program_OGL::bind_uniform_buffer(
    const std::shared_ptr<Device>&, int, int, const std::shared_ptr<Uniform_buffer>&, int)
{
    // OpenGL ES 2 has no uniform buffer objects, so nothing is sent.
    return true;
}

} // namespace Vexa_runtimecore::HAL
