/*
 * Writes, locks and binds real vertex buffers, then asks GL for their parameters or draws them as
 * points and reads the colours back. Each vertex made by point_at colours one pixel, so a frame
 * shows which write each part of the buffer holds. The high-water mark, the end of the furthest
 * range written so far, links several tests: both set_data and a lock raise it, and it decides
 * whether a write from 0 replaces the storage.
 */
#include "hal/resources/Vertex_buffer_OGL.h"

#include "hal/device/gl_extensions.h"
#include "hal/resources/Bind_helper.h"

#include "gl_resources.h"

#include <GLES2/gl2ext.h>

#include <climits>
#include <cstring>
#include <sstream>

using namespace Vexa_runtimecore::HAL;

namespace {

using Pixels = std::vector<std::array<std::uint8_t, 4>>;

constexpr std::array<std::uint8_t, 4> red { 255, 0, 0, 255 };
constexpr std::array<std::uint8_t, 4> green { 0, 255, 0, 255 };
constexpr std::array<std::uint8_t, 4> blue { 0, 0, 255, 255 };

// The cast has no runtime check; it relies on Vertex_buffer::create having made the OpenGL kind.
GLint array_buffer_parameter(const std::shared_ptr<Vertex_buffer>& buffer, GLenum name)
{
    return buffer_parameter(GL_ARRAY_BUFFER, std::static_pointer_cast<Vertex_buffer_OGL>(buffer)->buffer_name(), name);
}

} // namespace

using Vertex_buffer_OGL_test = Gl_resources_test;

TEST_F(Vertex_buffer_OGL_test, usage_codes_become_the_gl_buffer_usages)
{
    const struct
    {
        int usage;
        GLint gl_usage;
    } cases[] = { { 1, GL_STATIC_DRAW }, { 2, GL_STATIC_DRAW }, { 3, GL_DYNAMIC_DRAW }, { 4, GL_DYNAMIC_DRAW },
        { 5, GL_STREAM_DRAW }, { 6, GL_STREAM_DRAW } };
    for (const auto& item : cases) {
        const auto buffer = Vertex_buffer::create(device, 48, item.usage);
        EXPECT_EQ(array_buffer_parameter(buffer, GL_BUFFER_USAGE), item.gl_usage) << item.usage;
        // Nothing has been written yet, so the size shows that creation alone allocates the
        // storage.
        EXPECT_EQ(array_buffer_parameter(buffer, GL_BUFFER_SIZE), 48);
    }
    // Any other code gets the API's default, and storage all the same.
    for (const int usage : { 0, 7, -1 }) {
        const auto other = Vertex_buffer::create(device, 48, usage);
        // The buffer reports the code it was given, even though GL received a different usage for
        // it.
        EXPECT_EQ(other->usage(), usage);
        EXPECT_EQ(array_buffer_parameter(other, GL_BUFFER_USAGE), GL_STATIC_DRAW);
        EXPECT_EQ(array_buffer_parameter(other, GL_BUFFER_SIZE), 48);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Vertex_buffer_OGL_test, a_write_from_0_over_the_high_water_mark_orphans_a_shorter_one_keeps_the_rest)
{
    // Room for exactly four vertices, so the first write below fills the buffer and takes the mark
    // to its end.
    const auto buffer = Vertex_buffer::create(device, 4 * sizeof(Colour_vertex), 4);
    const Colour_vertex first[] = { point_at(0, red), point_at(1, red), point_at(2, red), point_at(3, red) };
    ASSERT_TRUE(buffer->set_data(device, first, 0, sizeof first, false, false));
    EXPECT_EQ(buffer->high_water_mark(), int(sizeof first));

    // Half the buffer from 0 lies below the mark: the second half stays.
    const Colour_vertex second[] = { point_at(0, green), point_at(1, green) };
    ASSERT_TRUE(buffer->set_data(device, second, 0, sizeof second, false, false));
    // The mark does not fall back to the end of the shorter write, so it still covers the two red
    // vertices behind it.
    EXPECT_EQ(buffer->high_water_mark(), int(sizeof first));
    EXPECT_EQ(draw_points(device, buffer, 4, gl), (Pixels { green, green, red, red }));

    // A write at an offset never orphans, and lands where it was put.
    const Colour_vertex third = point_at(3, blue);
    ASSERT_TRUE(buffer->set_data(device, &third, 3 * sizeof(Colour_vertex), sizeof third, false, false));
    EXPECT_EQ(draw_points(device, buffer, 4, gl), (Pixels { green, green, red, blue }));

    // Orphaning keeps the capacity; what is written after it reads back.
    ASSERT_TRUE(buffer->set_data(device, first, 0, sizeof first, true, false));
    EXPECT_EQ(array_buffer_parameter(buffer, GL_BUFFER_SIZE), int(sizeof first));
    EXPECT_EQ(draw_points(device, buffer, 4, gl), (Pixels { red, red, red, red }));
}

TEST_F(Vertex_buffer_OGL_test, set_data_refuses_a_range_outside_the_buffer_without_a_gl_call)
{
    const auto buffer = Vertex_buffer::create(device, 64, 4);
    const std::array<std::uint8_t, 64> bytes {};
    // 61 + 4 and 64 + 1 both end at 65, one past the 64 bytes. INT_MAX + 2 and 8 + INT_MAX would
    // overflow an int, so they must not be accepted through a wrapped, negative end.
    const struct
    {
        int offset;
        int size;
    } outside[] = { { -1, 4 }, { 0, -4 }, { 0, 65 }, { 61, 4 }, { 64, 1 }, { INT_MAX, 2 }, { 8, INT_MAX } };
    for (const auto& range : outside)
        EXPECT_FALSE(buffer->set_data(device, bytes.data(), range.offset, range.size, false, false))
            << range.offset << " " << range.size;
    // A refused write must leave the mark alone, or bytes that were never written would count as
    // written.
    EXPECT_EQ(buffer->high_water_mark(), 0);
    // A range outside the buffer would leave GL_INVALID_VALUE here if it reached glBufferSubData.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(buffer->set_data(device, bytes.data(), 60, 4, false, false));
    // An empty write right at the end is accepted, although one byte at the same offset is not.
    EXPECT_TRUE(buffer->set_data(device, bytes.data(), 64, 0, false, false));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Vertex_buffer_OGL_test, lock_maps_once_and_refuses_writes_until_unlocked)
{
    const auto buffer = Vertex_buffer::create(device, 2 * sizeof(Colour_vertex), 4);
    void* pointer = nullptr;
    if (!has_gl_extension("GL_OES_mapbuffer")) {
        // The run with the extension hidden: no map, no lock.
        EXPECT_FALSE(buffer->lock(device, &pointer, 0, 4, false, false));
        EXPECT_FALSE(buffer->locked());
        return;
    }
    // Maps the second vertex only; the first is written through set_data after the unlock.
    ASSERT_TRUE(buffer->lock(device, &pointer, sizeof(Colour_vertex), sizeof(Colour_vertex), true, false));
    ASSERT_NE(pointer, nullptr);
    EXPECT_TRUE(buffer->locked());
    const Colour_vertex written = point_at(1, blue);
    std::memcpy(pointer, &written, sizeof written);

    // Its own address is a value that no map would return, so it shows whether a second lock
    // writes to the pointer. It answers true but leaves the pointer as it was.
    void* second = &second;
    EXPECT_TRUE(buffer->lock(device, &second, 0, 4, false, false));
    EXPECT_EQ(second, &second);
    const Colour_vertex other = point_at(0, green);
    // GL refuses glBufferSubData on a mapped buffer, so set_data has to turn the write down while
    // the lock is held, and initialize is refused as well.
    EXPECT_FALSE(buffer->set_data(device, &other, 0, sizeof other, false, false));
    EXPECT_FALSE(buffer->initialize(device, 16, 4));

    EXPECT_TRUE(buffer->unlock(device));
    EXPECT_FALSE(buffer->locked());
    // The locked range counts as written: the write below keeps it.
    EXPECT_EQ(buffer->high_water_mark(), int(2 * sizeof(Colour_vertex)));
    // Unlocking a buffer that is no longer locked also answers true.
    EXPECT_TRUE(buffer->unlock(device));
    ASSERT_TRUE(buffer->set_data(device, &other, 0, sizeof other, false, false));
    // The blue point proves two things: the write through the mapped pointer arrived, and the
    // later write of one vertex, below the mark of two, did not orphan it.
    EXPECT_EQ(draw_points(device, buffer, 2, gl), (Pixels { green, blue }));
}

TEST_F(Vertex_buffer_OGL_test, streams_attach_through_the_bind_helper_and_unbind_on_no_stream_touches_none)
{
    const auto first = Vertex_buffer::create(device, 16, 4);
    const auto second = Vertex_buffer::create(device, 16, 4);
    // The same helper the buffers attach to, so it shows the effect of each use and unbind below.
    const Bind_helper& helper = *device->bind_helper();

    // Only the stride is passed, no stream number; the buffer lands on stream 0.
    EXPECT_TRUE(first->use(device, 16));
    EXPECT_EQ(first->stream(), 0);
    EXPECT_EQ(helper.stream_buffer(0), first);
    EXPECT_EQ(
        gl_integer(GL_ARRAY_BUFFER_BINDING), GLint(std::static_pointer_cast<Vertex_buffer_OGL>(first)->buffer_name()));

    // second is on no stream: its unbind leaves the first where it is.
    second->unbind(device);
    EXPECT_EQ(second->stream(), -1);
    EXPECT_EQ(helper.stream_buffer(0), first);

    first->unbind(device);
    EXPECT_EQ(first->stream(), -1);
    // Removing the only stream empties the helper's list, and the GL binding returns to 0 with it,
    // so the two still agree.
    EXPECT_EQ(helper.stream_count(), 0u);
    EXPECT_EQ(gl_integer(GL_ARRAY_BUFFER_BINDING), 0);
}

TEST_F(Vertex_buffer_OGL_test, prints_its_kind_and_number)
{
    const auto first = Vertex_buffer::create(device, 16, 4);
    const auto second = Vertex_buffer::create(device, 16, 4);
    std::ostringstream text;
    first->print(text);
    second->print(text);
    // The expected text builds on the first buffer's number, so it holds however many buffers were
    // made before, as long as none is made between these two.
    EXPECT_EQ(text.str(),
        "Vertex_buffer " + std::to_string(first->id()) + "\nVertex_buffer " + std::to_string(first->id() + 1) + "\n");
}
