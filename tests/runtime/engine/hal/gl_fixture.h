#pragma once

#include <array>
#include <cstdint>
#include <vector>

// An OpenGL ES 2 context on Mesa without a display server (or the desktop
// OpenGL context TALLYFORM_GL_FIXTURE_CONTEXT names: "desktop-compatibility"
// or "desktop-core", the two Qt Quick gets under Xvfb), current on the
// calling thread while the fixture lives, drawing into a framebuffer object
// of RGBA8 colour with a 24-bit depth, 8-bit stencil renderbuffer. The
// display is EGL's surfaceless platform, or the default display with a
// pbuffer where that platform is missing, opened once per process and kept
// until it ends (each fixture makes its own context). A machine without
// either throws std::runtime_error with the reason, so a test fails rather
// than passes without drawing.
class Gl_fixture
{
public:
    explicit Gl_fixture(int width = 32, int height = 32);
    ~Gl_fixture();
    Gl_fixture(const Gl_fixture&) = delete;
    Gl_fixture& operator=(const Gl_fixture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    unsigned framebuffer() const { return framebuffer_; }

    // RGBA bytes of one pixel (origin bottom left) and of the whole frame,
    // row by row from the bottom.
    std::array<std::uint8_t, 4> read_pixel(int x, int y) const;
    std::vector<std::uint8_t> read_frame() const;

private:
    void make_current();
    void make_framebuffer();
    // Whatever was made, in reverse.
    void release();

    int width_;
    int height_;
    void* display_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0;
    unsigned color_buffer_ = 0;
    unsigned depth_stencil_buffer_ = 0;
};
