/*
 * Makes an EGL context current, gives it a framebuffer object to draw into, and reads pixels back
 * for the tests. The constructor runs make_current before make_framebuffer, because the OpenGL
 * calls of the second need the context of the first. The display is shared by the whole process,
 * while the context, the surface and the buffers belong to one fixture and end with it in release.
 */
#include "gl_fixture.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// eglGetError reports on the latest EGL call of the thread, so this has to be called before any
// further EGL call.
[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error("GL fixture: " + what + " (EGL error 0x" + std::to_string(eglGetError()) + ")");
}

bool client_has_extension(const char* name)
{
    // Without a display, EGL lists the extensions of the client library itself. Where it can't
    // answer that it returns null, which counts as not having the extension.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    return extensions != nullptr && std::strstr(extensions, name) != nullptr;
}

// EGL's surfaceless platform when the client library has it, else none.
EGLDisplay surfaceless_display()
{
    if (!client_has_extension("EGL_MESA_platform_surfaceless"))
        return EGL_NO_DISPLAY;
    const auto get_platform_display
        = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (get_platform_display == nullptr)
        return EGL_NO_DISPLAY;
    return get_platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

// The display of the process, initialised at first use and kept until the
// process ends: terminating it unloads the driver, which then leaves its
// allocations behind unreachable.
struct Process_display
{
    EGLDisplay display = EGL_NO_DISPLAY;
    bool surfaceless = false;
    // Filled in when display stays EGL_NO_DISPLAY; make_current puts it into the exception it
    // throws.
    std::string error;
};

// A failure is returned as text and not thrown, so process_display keeps it, and each later
// fixture reports the same reason without trying again.
Process_display open_display()
{
    Process_display opened;
    EGLDisplay display = surfaceless_display();
    bool surfaceless = display != EGL_NO_DISPLAY;
    if (!surfaceless)
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY) {
        opened.error = "no EGL display (neither the surfaceless platform nor a default display)";
        return opened;
    }
    if (!eglInitialize(display, nullptr, nullptr)) {
        opened.error = "eglInitialize failed (EGL error 0x" + std::to_string(eglGetError()) + ")";
        return opened;
    }
    opened.display = display;
    // The surfaceless platform alone is not enough: a context can be current without a surface
    // only if the display also has this extension. Otherwise make_current adds a pbuffer. The
    // query comes after eglInitialize, since it needs an initialised display.
    opened.surfaceless
        = surfaceless && std::strstr(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
    return opened;
}

const Process_display& process_display()
{
    // The first call opens the display and later ones reuse it. The object is on the heap and
    // never deleted, so no destructor runs for it at exit.
    static const Process_display& display = *new Process_display(open_display());
    return display;
}

// The context the environment asks for: OpenGL ES 2 unless
// TALLYFORM_GL_FIXTURE_CONTEXT names a desktop one, as Qt Quick makes them.
enum class Context_kind { es2, desktop_compatibility, desktop_core };

// An unknown name throws and does not fall back to OpenGL ES, so a misspelt setting can't pass as
// a desktop run.
Context_kind wanted_context()
{
    const char* wanted = std::getenv("TALLYFORM_GL_FIXTURE_CONTEXT");
    if (wanted == nullptr || std::strcmp(wanted, "es2") == 0)
        return Context_kind::es2;
    if (std::strcmp(wanted, "desktop-compatibility") == 0)
        return Context_kind::desktop_compatibility;
    if (std::strcmp(wanted, "desktop-core") == 0)
        return Context_kind::desktop_core;
    throw std::runtime_error(std::string("GL fixture: TALLYFORM_GL_FIXTURE_CONTEXT is not es2, "
                                         "desktop-compatibility or desktop-core: ")
        + wanted);
}

} // namespace

Gl_fixture::Gl_fixture(int width, int height)
    : width_(width)
    , height_(height)
{
    // C++ does not run the destructor of an object whose constructor throws, so whatever was made
    // up to then has to be released here.
    try {
        make_current();
        make_framebuffer();
    } catch (...) {
        release();
        throw;
    }
}

void Gl_fixture::make_current()
{
    const Process_display& opened = process_display();
    if (opened.display == EGL_NO_DISPLAY)
        throw std::runtime_error("GL fixture: " + opened.error);
    EGLDisplay display = opened.display;
    // Stored before the steps that can fail, because release destroys nothing in EGL while
    // display_ is unset.
    display_ = display;
    const bool surfaceless = opened.surfaceless;

    const Context_kind kind = wanted_context();
    const bool es = kind == Context_kind::es2;
    const EGLint config_attributes[] = {
        EGL_SURFACE_TYPE,
        EGL_PBUFFER_BIT,
        EGL_RENDERABLE_TYPE,
        es ? EGL_OPENGL_ES2_BIT : EGL_OPENGL_BIT,
        EGL_RED_SIZE,
        8,
        EGL_GREEN_SIZE,
        8,
        EGL_BLUE_SIZE,
        8,
        EGL_ALPHA_SIZE,
        8,
        EGL_NONE,
    };
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig also succeeds when no configuration matches and then sets count to 0, so
    // both have to be checked.
    if (!eglChooseConfig(display, config_attributes, &config, 1, &count) || count == 0)
        fail(es ? "no EGL configuration for OpenGL ES 2" : "no EGL configuration for desktop OpenGL");
    // eglCreateContext makes a context for the API bound last on this thread, so the binding has
    // to come first.
    if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API))
        fail("eglBindAPI failed");
    std::vector<EGLint> context_attributes;
    if (es) {
        context_attributes = { EGL_CONTEXT_CLIENT_VERSION, 2 };
    } else if (kind == Context_kind::desktop_core) {
        context_attributes = { EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 2,
            EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT };
    } else {
        context_attributes = { EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT };
    }
    // Ends the list for all three kinds; eglCreateContext reads attributes until it meets this
    // mark.
    context_attributes.push_back(EGL_NONE);
    context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, context_attributes.data());
    if (context_ == EGL_NO_CONTEXT)
        fail("eglCreateContext failed");
    if (!surfaceless) {
        const EGLint surface_attributes[] = { EGL_WIDTH, width_, EGL_HEIGHT, height_, EGL_NONE };
        surface_ = eglCreatePbufferSurface(display, config, surface_attributes);
        if (surface_ == EGL_NO_SURFACE)
            fail("eglCreatePbufferSurface failed");
    }
    // On a surfaceless display surface_ is still null, that is EGL_NO_SURFACE, and the context
    // becomes current without one.
    if (!eglMakeCurrent(display, surface_, surface_, context_))
        fail("eglMakeCurrent failed");
    // A run on desktop OpenGL that drew on OpenGL ES would pass for nothing.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // OpenGL ES versions start with "OpenGL ES" and desktop ones with a number. A string such as
    // "4.5 (Core Profile)" when es is true makes the two sides differ and throws, and so does the
    // reverse.
    if (version == nullptr || (std::strncmp(version, "OpenGL ES", 9) == 0) != es)
        throw std::runtime_error(
            std::string("GL fixture: the context is not the one asked for: ") + (version ? version : "no version"));
    if (kind == Context_kind::desktop_core) {
        // Bit 1 marks the core profile. Starting from 0 means that a query which fails is also
        // taken as not core.
        GLint profile = 0;
        glGetIntegerv(0x9126 /* GL_CONTEXT_PROFILE_MASK */, &profile);
        if ((profile & 1) == 0)
            throw std::runtime_error(std::string("GL fixture: not a core profile: ") + version);
    }
}

void Gl_fixture::make_framebuffer()
{
    glGenRenderbuffers(1, &color_buffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_buffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width_, height_);
    glGenRenderbuffers(1, &depth_stencil_buffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_stencil_buffer_);
    // One renderbuffer holds both depth and stencil, so it is attached at both points below and
    // must have the same size as the colour buffer.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width_, height_);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_buffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_stencil_buffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_stencil_buffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("GL fixture: the RGBA8 + depth-stencil framebuffer is incomplete");
    // A new context takes its viewport from its surface, and there may be none, so it is set to
    // the fixture's size here.
    glViewport(0, 0, width_, height_);
    // Stops here on an error from the setup, which would otherwise turn up in a test's own
    // glGetError check.
    if (glGetError() != GL_NO_ERROR)
        throw std::runtime_error("GL fixture: making the framebuffer left an OpenGL error");
}

Gl_fixture::~Gl_fixture()
{
    release();
}

void Gl_fixture::release()
{
    // The names mean something only in this fixture's context; in another one they could belong to
    // other objects. Names still 0 after a failed setup are ignored by the delete calls. If the
    // context is not current, its objects go when it is destroyed.
    if (context_ != EGL_NO_CONTEXT && eglGetCurrentContext() == context_) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &color_buffer_);
        glDeleteRenderbuffers(1, &depth_stencil_buffer_);
    }
    if (display_ != EGL_NO_DISPLAY) {
        // Unbound first, because EGL puts off destroying a context or surface for as long as it is
        // current.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (surface_ != EGL_NO_SURFACE)
            eglDestroySurface(display_, surface_);
        if (context_ != EGL_NO_CONTEXT)
            eglDestroyContext(display_, context_);
    }
}

std::array<std::uint8_t, 4> Gl_fixture::read_pixel(int x, int y) const
{
    std::array<std::uint8_t, 4> pixel {};
    // Reads from the framebuffer bound at the time, so a test that binds another one has to bind
    // the fixture's again first.
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

std::vector<std::uint8_t> Gl_fixture::read_frame() const
{
    // The cast makes the product be computed in size_t and not in int. The default 32 x 32 frame
    // takes 4096 bytes, and rows of four-byte pixels need no padding under OpenGL's default pack
    // alignment of 4.
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(width_) * height_ * 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    return frame;
}
