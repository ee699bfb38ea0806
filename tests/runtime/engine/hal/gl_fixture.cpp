#include "gl_fixture.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error("GL fixture: " + what + " (EGL error 0x" + std::to_string(eglGetError()) + ")");
}

bool client_has_extension(const char* name)
{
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
    std::string error;
};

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
    opened.surfaceless
        = surfaceless && std::strstr(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
    return opened;
}

const Process_display& process_display()
{
    static const Process_display& display = *new Process_display(open_display());
    return display;
}

} // namespace

Gl_fixture::Gl_fixture(int width, int height)
    : width_(width)
    , height_(height)
{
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
    display_ = display;
    const bool surfaceless = opened.surfaceless;

    const EGLint config_attributes[] = {
        EGL_SURFACE_TYPE,
        EGL_PBUFFER_BIT,
        EGL_RENDERABLE_TYPE,
        EGL_OPENGL_ES2_BIT,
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
    if (!eglChooseConfig(display, config_attributes, &config, 1, &count) || count == 0)
        fail("no EGL configuration for OpenGL ES 2");
    if (!eglBindAPI(EGL_OPENGL_ES_API))
        fail("eglBindAPI(EGL_OPENGL_ES_API) failed");
    const EGLint context_attributes[] = { EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE };
    context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, context_attributes);
    if (context_ == EGL_NO_CONTEXT)
        fail("eglCreateContext for OpenGL ES 2 failed");
    if (!surfaceless) {
        const EGLint surface_attributes[] = { EGL_WIDTH, width_, EGL_HEIGHT, height_, EGL_NONE };
        surface_ = eglCreatePbufferSurface(display, config, surface_attributes);
        if (surface_ == EGL_NO_SURFACE)
            fail("eglCreatePbufferSurface failed");
    }
    if (!eglMakeCurrent(display, surface_, surface_, context_))
        fail("eglMakeCurrent failed");
}

void Gl_fixture::make_framebuffer()
{
    glGenRenderbuffers(1, &color_buffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_buffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width_, height_);
    glGenRenderbuffers(1, &depth_stencil_buffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_stencil_buffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width_, height_);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_buffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_stencil_buffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_stencil_buffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("GL fixture: the RGBA8 + depth-stencil framebuffer is incomplete");
    glViewport(0, 0, width_, height_);
    if (glGetError() != GL_NO_ERROR)
        throw std::runtime_error("GL fixture: making the framebuffer left an OpenGL error");
}

Gl_fixture::~Gl_fixture()
{
    release();
}

void Gl_fixture::release()
{
    if (context_ != EGL_NO_CONTEXT && eglGetCurrentContext() == context_) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &color_buffer_);
        glDeleteRenderbuffers(1, &depth_stencil_buffer_);
    }
    if (display_ != EGL_NO_DISPLAY) {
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
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

std::vector<std::uint8_t> Gl_fixture::read_frame() const
{
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(width_) * height_ * 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    return frame;
}
