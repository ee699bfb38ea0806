/*
 * Checks that the Bind_helper remembers what is current and passes on a bind only when it changes
 * something. The tests reset an OpenGL binding to 0 with a raw call, behind the helper's back, and
 * bind the same object again: a binding that stays 0 proves the call was skipped. After an unbind
 * or release_all the memory must be empty, so the next bind reaches OpenGL again. Frame buffers
 * are watched through a fake that logs its binds.
 */
#include "hal/resources/Bind_helper.h"

#include "hal/resources/Frame_buffer.h"
#include "hal/resources/Index_buffer_ogl.h"
#include "hal/resources/Shader_program_OGL.h"
#include "hal/resources/Vertex_buffer_OGL.h"

#include "gl_resources.h"

#include <string>
#include <vector>

using namespace Vexa_runtimecore::HAL;

namespace {

// A frame buffer that only notes its binds: the Bind_helper calls nothing
// else.
class Test_frame_buffer : public Frame_buffer
{
public:
    // Keeps a reference to the log, so the log has to outlive the frame buffer; the test declares
    // it first for that reason.
    explicit Test_frame_buffer(std::vector<std::string>& log)
        : Frame_buffer(Usage::render_to_texture, false, true)
        , log_(log)
    { }
    bool bind(const std::shared_ptr<Device>&, int width, int height) override
    {
        // Logs the size it was given, which tells two binds of the same frame buffer apart.
        log_.push_back(std::to_string(width) + "x" + std::to_string(height));
        return true;
    }
    // From here on the overrides report failure or do nothing, and none of them logs, so the log
    // holds binds alone.
    bool unbind(const std::shared_ptr<Device>&) override { return false; }
    bool read_pixels(const std::shared_ptr<Device>&, int, int, int, int, std::uint8_t*) override { return false; }
    bool read_frame(const std::shared_ptr<Device>&) override { return false; }
    bool read_from_display_buffer(const std::shared_ptr<Device>&, int, int) override { return false; }
    bool copy_to_texture(
        const std::shared_ptr<Device>&, int, int, int, int, int, int, const std::shared_ptr<Texture>&) override
    {
        return false;
    }
    void set_color_attachment(const std::shared_ptr<Device>&, const std::shared_ptr<Texture>&) override { }
    void set_depth_stencil_attachment(const std::shared_ptr<Device>&, const std::shared_ptr<Texture>&) override { }
    bool make_current(const std::shared_ptr<Device>&, int, int) override { return false; }
    bool release() override { return false; }

private:
    std::vector<std::string>& log_;
};

// The cast is unchecked and needs a program made by an OpenGL device. The result is a GLint so
// that it compares directly with what glGetIntegerv returns.
GLint name_of(const std::shared_ptr<Shader_program>& program)
{
    return GLint(std::static_pointer_cast<Shader_program_OGL>(program)->program_name());
}

class Bind_helper_test : public Gl_resources_test
{
protected:
    // Initialised while the fixture is constructed, before SetUp runs, so the base class must have
    // made the device in its own constructor.
    Bind_helper& helper = *device->bind_helper();
};

} // namespace

TEST_F(Bind_helper_test, binds_a_program_only_when_another_is_current)
{
    // -1 stands for no program, both at the start and after an unbind.
    EXPECT_EQ(helper.current_program_id(), -1);
    const auto first = make_colour_program(device);
    const auto second = make_texture_program(device);
    helper.bind_program(first);
    EXPECT_EQ(gl_integer(GL_CURRENT_PROGRAM), name_of(first));
    EXPECT_EQ(helper.current_program_id(), first->id());
    // Bound already: no second glUseProgram.
    glUseProgram(0);
    helper.bind_program(first);
    // A null program is accepted and must not bring first back either.
    helper.bind_program(nullptr);
    EXPECT_EQ(gl_integer(GL_CURRENT_PROGRAM), 0);
    helper.bind_program(second);
    EXPECT_EQ(gl_integer(GL_CURRENT_PROGRAM), name_of(second));

    // Unbinding forgets the program, so binding it again activates it again.
    helper.unbind_program(second);
    EXPECT_EQ(helper.current_program_id(), -1);
    EXPECT_EQ(helper.current_program(), nullptr);
    // Clears whatever the unbind left in OpenGL, so the name found below can only come from the
    // new bind.
    glUseProgram(0);
    helper.bind_program(second);
    EXPECT_EQ(gl_integer(GL_CURRENT_PROGRAM), name_of(second));
}

TEST_F(Bind_helper_test, binds_buffers_and_frame_buffers_only_when_others_are_current)
{
    const auto vertices = std::static_pointer_cast<Vertex_buffer_OGL>(Vertex_buffer::create(device, 64, 4));
    const auto indices = std::static_pointer_cast<Index_buffer_ogl>(Index_buffer::create(device, 8, false, 4));
    std::vector<std::string> frame_log;
    const auto frame = std::make_shared<Test_frame_buffer>(frame_log);
    helper.bind_stream(vertices, 32);
    helper.bind_index_buffer(indices);
    helper.bind_frame_buffer(frame, 64, 32);
    EXPECT_EQ(gl_integer(GL_ARRAY_BUFFER_BINDING), GLint(vertices->buffer_name()));
    EXPECT_EQ(gl_integer(GL_ELEMENT_ARRAY_BUFFER_BINDING), GLint(indices->buffer_name()));
    // Bound already: the second time binds nothing.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    helper.bind_stream(vertices, 32);
    helper.bind_index_buffer(indices);
    helper.bind_frame_buffer(frame, 64, 32);
    EXPECT_EQ(gl_integer(GL_ARRAY_BUFFER_BINDING), 0);
    EXPECT_EQ(gl_integer(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
    EXPECT_EQ(helper.stream_buffer(0), vertices);
    // The buffer keeps its own record of the stream it is bound to, and it has to agree with the
    // helper's.
    EXPECT_EQ(vertices->stream(), 0);
    EXPECT_EQ(helper.current_index_buffer(), indices);

    // The vertex buffer takes two calls: one names the stream, the other the buffer. The bind
    // below must reach OpenGL again after both.
    helper.unbind_stream(0);
    helper.unbind_array_buffer(vertices);
    helper.unbind_index_buffer(indices);
    helper.unbind_frame_buffer(frame);
    EXPECT_EQ(helper.stream_count(), 0u);
    EXPECT_EQ(helper.current_index_buffer(), nullptr);
    helper.bind_stream(vertices, 16);
    helper.bind_index_buffer(indices);
    helper.bind_frame_buffer(frame, 8, 8);
    // OpenGL still had 0 in both places from the raw calls above, so these names show that the
    // helper bound again.
    EXPECT_EQ(gl_integer(GL_ARRAY_BUFFER_BINDING), GLint(vertices->buffer_name()));
    EXPECT_EQ(gl_integer(GL_ELEMENT_ARRAY_BUFFER_BINDING), GLint(indices->buffer_name()));
    // Three binds, two entries: the repeated 64 by 32 was skipped, and 8 by 8 came through after
    // the unbind.
    EXPECT_EQ(frame_log, (std::vector<std::string> { "64x32", "8x8" }));
}

TEST_F(Bind_helper_test, release_all_releases_the_program_the_index_buffer_and_the_streams)
{
    // With nothing bound yet, releasing must simply do nothing.
    helper.release_all();
    const auto program = make_colour_program(device);
    const auto vertices = Vertex_buffer::create(device, 64, 4);
    const auto indices = Index_buffer::create(device, 8, false, 4);
    helper.bind_program(program);
    helper.bind_stream(vertices, 24);
    helper.bind_index_buffer(indices);

    // Has to clear both sides, the OpenGL bindings and the helper's records. If only the bindings
    // were cleared, the next bind of the same object would be skipped and a draw would run without
    // it.
    helper.release_all();
    EXPECT_EQ(gl_integer(GL_CURRENT_PROGRAM), 0);
    EXPECT_EQ(gl_integer(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
    EXPECT_EQ(gl_integer(GL_ARRAY_BUFFER_BINDING), 0);
    // Each resource told the helper what it released.
    EXPECT_EQ(helper.current_program(), nullptr);
    EXPECT_EQ(helper.current_index_buffer(), nullptr);
    EXPECT_EQ(helper.stream_count(), 0u);
    // The buffer's own stream number goes back to -1, its value for unbound.
    EXPECT_EQ(vertices->stream(), -1);
}
