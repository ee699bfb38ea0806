#include "hal/device/gl_context_kind.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <sstream>

namespace Vexa_runtimecore::HAL {

namespace {

// Desktop names OpenGL ES 2's headers lack.
constexpr GLenum gl_num_extensions = 0x821D;
constexpr GLenum gl_context_profile_mask = 0x9126;
constexpr int core_profile_bit = 0x1;

std::vector<std::string> split_extensions(const char* list)
{
    std::vector<std::string> names;
    std::istringstream words(list);
    for (std::string name; words >> name;)
        names.push_back(name);
    return names;
}

// Desktop OpenGL 3 and later lists its extensions one by one (a core profile
// answers the one string with an error); OpenGL ES 2 and older desktop
// versions in one string.
std::vector<std::string> read_extensions(bool listed_one_by_one)
{
    if (!listed_one_by_one) {
        const GLubyte* list = glGetString(GL_EXTENSIONS);
        return list ? split_extensions(reinterpret_cast<const char*>(list)) : std::vector<std::string> {};
    }
    using Get_string_i = const GLubyte*(GL_APIENTRYP)(GLenum, GLuint);
    static const auto get_string_i = reinterpret_cast<Get_string_i>(eglGetProcAddress("glGetStringi"));
    std::vector<std::string> names;
    if (!get_string_i)
        return names;
    GLint count = 0;
    glGetIntegerv(gl_num_extensions, &count);
    for (GLint i = 0; i < count; ++i)
        if (const GLubyte* name = get_string_i(GL_EXTENSIONS, static_cast<GLuint>(i)))
            names.emplace_back(reinterpret_cast<const char*>(name));
    return names;
}

std::optional<Gl_context_kind> read_current_context()
{
    const GLubyte* version = glGetString(GL_VERSION);
    if (version == nullptr)
        return std::nullopt;
    const std::string_view text(reinterpret_cast<const char*>(version));
    Gl_context_kind kind = gl_context_kind_from(text, 0, {});
    int profile_mask = 0;
    if (!kind.es && kind.version_at_least(3, 2))
        glGetIntegerv(gl_context_profile_mask, &profile_mask);
    return gl_context_kind_from(text, profile_mask, read_extensions(!kind.es && kind.major >= 3));
}

} // namespace

bool Gl_context_kind::has_extension(std::string_view name) const
{
    return std::binary_search(extensions.begin(), extensions.end(), name);
}

bool Gl_context_kind::version_at_least(int wanted_major, int wanted_minor) const noexcept
{
    return major > wanted_major || (major == wanted_major && minor >= wanted_minor);
}

Gl_context_kind gl_context_kind_from(
    std::string_view version, int profile_mask, const std::vector<std::string>& extensions)
{
    Gl_context_kind kind;
    // "OpenGL ES 2.0 Mesa …", "OpenGL ES-CM 1.1 …"; desktop strings start
    // with the version: "4.5 (Compatibility Profile) Mesa …".
    kind.es = version.rfind("OpenGL ES", 0) == 0;
    const auto digit = std::find_if(
        version.begin(), version.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    int major = 0;
    int minor = 0;
    auto at = digit;
    for (; at != version.end() && std::isdigit(static_cast<unsigned char>(*at)); ++at)
        major = major * 10 + (*at - '0');
    if (at != version.end() && *at == '.')
        for (++at; at != version.end() && std::isdigit(static_cast<unsigned char>(*at)); ++at)
            minor = minor * 10 + (*at - '0');
    kind.major = major;
    kind.minor = minor;
    kind.extensions = extensions;
    std::sort(kind.extensions.begin(), kind.extensions.end());
    kind.core_profile = !kind.es && (profile_mask & core_profile_bit) != 0;
    kind.takes_glsl_es = kind.es || kind.has_extension("GL_ARB_ES2_compatibility");
    return kind;
}

const Gl_context_kind* current_gl_context_kind()
{
    // A question without a current context finds none, also after one was
    // read: it must not be answered for a context that is gone.
    if (glGetString(GL_VERSION) == nullptr)
        return nullptr;
    static std::mutex mutex;
    static std::optional<Gl_context_kind> kind;
    const std::lock_guard<std::mutex> lock(mutex);
    if (!kind)
        kind = read_current_context();
    return kind ? &*kind : nullptr;
}

} // namespace Vexa_runtimecore::HAL
