/*
 * Tests index buffers in two ways: by asking OpenGL for the size and usage of the buffer object,
 * and by drawing points through the indices and reading the pixels back. The fixture's draw puts
 * four points in a row, so the lit pixels spell out which indices the buffer holds. Offsets and
 * sizes are in bytes, while create and resize count indices.
 */
#include "hal/resources/Index_buffer_ogl.h"

#include "hal/device/Rendering_device.h"
#include "hal/device/gl_extensions.h"
#include "hal/resources/Bind_helper.h"
#include "hal/resources/Shader_program.h"
#include "hal/resources/Vertex_attributes.h"
#include "hal/resources/Vertex_buffer.h"

#include "gl_resources.h"

#include <cstring>
#include <sstream>

using namespace Vexa_runtimecore::HAL;

namespace {

using Pixels = std::vector<std::array<std::uint8_t, 4>>;

constexpr std::array<std::uint8_t, 4> white { 255, 255, 255, 255 };
// Equal to the clear colour in draw_indexed_points, so a pixel that no index picked reads as none.
constexpr std::array<std::uint8_t, 4> none { 0, 0, 0, 0 };

// The cast is unchecked, so the buffer has to come from an OpenGL device.
GLint element_buffer_parameter(const std::shared_ptr<Index_buffer>& buffer, GLenum name)
{
    return buffer_parameter(
        GL_ELEMENT_ARRAY_BUFFER, std::static_pointer_cast<Index_buffer_ogl>(buffer)->buffer_name(), name);
}

class Index_buffer_ogl_test : public Gl_resources_test
{
protected:
    // Four white points in row 0; the indices pick which are drawn.
    Pixels draw_indexed_points(const std::shared_ptr<Index_buffer>& indices, int count)
    {
        const Colour_vertex points[]
            = { point_at(0, white), point_at(1, white), point_at(2, white), point_at(3, white) };
        // sizeof works on the array itself here, so the buffer takes exactly the four vertices.
        const auto vertices = Vertex_buffer::create(device, sizeof points, 4);
        vertices->set_data(device, points, 0, sizeof points, false, false);
        const auto program = make_colour_program(device);
        // Must come before apply_states, which throws when no program is current.
        program->use(device);
        vertices->use(device, sizeof(Colour_vertex));
        // The draw call is given no index buffer; it reads from the one bound here.
        device->bind_helper()->bind_index_buffer(indices);
        const auto layout = make_colour_layout(device, program);
        // Wipes the points of an earlier call, as one test may draw several times.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        layout->enable_attributes(device, 0);
        device->apply_states();
        // The last argument is the number of indices to read. With 2 of them at most two of the
        // four points appear.
        device->rendering_device()->draw_indexed(Primitive_type::points, false, 0, 0, 4, 0, count);
        layout->disable_attributes(device);
        // Unbound again, so that the next call starts from a clean binding and binds its buffers
        // anew.
        indices->unbind(device);
        vertices->unbind(device);
        return { gl.read_pixel(0, 0), gl.read_pixel(1, 0), gl.read_pixel(2, 0), gl.read_pixel(3, 0) };
    }
};

} // namespace

TEST_F(Index_buffer_ogl_test, sixteen_bit_indices_take_two_bytes_each)
{
    // 1000 indices of 2 bytes give 2000 bytes, and resizing to 10 gives 20. With the flag set to
    // true an index takes 4 bytes, hence the 4000 at the end.
    const auto buffer = Index_buffer::create(device, 1000, false, 6);
    EXPECT_EQ(buffer->byte_size(), 2000);
    EXPECT_EQ(element_buffer_parameter(buffer, GL_BUFFER_SIZE), 2000);
    EXPECT_EQ(element_buffer_parameter(buffer, GL_BUFFER_USAGE), GL_STREAM_DRAW);
    EXPECT_TRUE(buffer->resize(device, 10));
    EXPECT_EQ(element_buffer_parameter(buffer, GL_BUFFER_SIZE), 20);
    EXPECT_EQ(Index_buffer::create(device, 1000, true, 2)->byte_size(), 4000);
}

TEST_F(Index_buffer_ogl_test, a_shorter_write_from_0_keeps_the_indices_after_it)
{
    const auto buffer = Index_buffer::create(device, 2, false, 4);
    const std::uint16_t first[] = { 0, 2 };
    ASSERT_TRUE(buffer->set_data(device, first, 0, sizeof first, false, false));
    EXPECT_EQ(draw_indexed_points(buffer, 2), (Pixels { white, none, white, none }));
    const std::uint16_t second = 3;
    // Overwrites only the first 2 of the 4 bytes: the indices go from 0, 2 to 3, 2, so points 2
    // and 3 are drawn. If the write replaced the whole store, the 2 would be lost.
    ASSERT_TRUE(buffer->set_data(device, &second, 0, sizeof second, false, false));
    // The mark is the furthest byte written so far, and the shorter write does not lower it.
    EXPECT_EQ(buffer->high_water_mark(), 4);
    EXPECT_EQ(draw_indexed_points(buffer, 2), (Pixels { none, none, white, white }));
}

TEST_F(Index_buffer_ogl_test, set_data_refuses_ranges_outside_and_writes_while_locked)
{
    // Four indices make 8 bytes. 0 + 10 and 6 + 4 run past the end and -2 starts before it, while
    // 6 + 2 ends exactly at 8 and is accepted.
    const auto buffer = Index_buffer::create(device, 4, false, 4);
    const std::uint16_t indices[8] = {};
    EXPECT_FALSE(buffer->set_data(device, indices, 0, 10, false, false));
    EXPECT_FALSE(buffer->set_data(device, indices, 6, 4, false, false));
    EXPECT_FALSE(buffer->set_data(device, indices, -2, 2, false, false));
    // The refusals come before any OpenGL call, or the driver would have raised an error for these
    // ranges.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(buffer->set_data(device, indices, 6, 2, false, false));
    // An empty buffer takes an empty write.
    EXPECT_TRUE(Index_buffer::create(device, 0, false, 4)->set_data(device, nullptr, 0, 0, false, false));

    void* pointer = nullptr;
    // Locking needs the extension. Without it the lock is refused and the rest of the test has
    // nothing to work on.
    if (!has_gl_extension("GL_OES_mapbuffer")) {
        EXPECT_FALSE(buffer->lock(device, &pointer, 0, 8, false, false));
        return;
    }
    // Maps 2 bytes from byte 2, which is the second index, and the 1 is written there.
    ASSERT_TRUE(buffer->lock(device, &pointer, 2, 2, false, false));
    ASSERT_NE(pointer, nullptr);
    const std::uint16_t index = 1;
    std::memcpy(pointer, &index, sizeof index);
    // Refused although bytes 0 and 1 lie outside the locked range: a lock closes the whole buffer
    // to writes until unlock.
    EXPECT_FALSE(buffer->set_data(device, indices, 0, 2, false, false));
    EXPECT_TRUE(buffer->unlock(device));
    EXPECT_TRUE(buffer->set_data(device, indices, 0, 2, false, false));
    // The indices are now 0, from the last set_data, and 1, from the lock, so the first two points
    // show that both writes arrived.
    EXPECT_EQ(draw_indexed_points(buffer, 2), (Pixels { white, white, none, none }));
}

TEST_F(Index_buffer_ogl_test, prints_its_kind_and_number)
{
    const auto buffer = Index_buffer::create(device, 4, false, 4);
    std::ostringstream text;
    buffer->print(text);
    EXPECT_EQ(text.str(), "Index_buffer " + std::to_string(buffer->id()) + "\n");
}
