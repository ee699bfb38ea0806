/*
 * Checks how vertex layouts are validated, resolved against a shader program, enabled over bound
 * buffers and cached as vertex array objects. A layout first takes its elements and strides,
 * bind_to_program then resolves the attribute names, and enable_attributes works with the buffers
 * bound at that moment. Some steps leave out the program or the buffer on purpose to show what
 * happens then. Results are read from GL attribute queries, drawn pixels and the number of cached
 * vertex arrays.
 */
#include "hal/resources/Vertex_attributes_OGL.h"

#include "common/errors/Common_exceptions.h"
#include "hal/device/gl_extensions.h"
#include "hal/resources/Bind_helper.h"
#include "hal/resources/Index_buffer.h"
#include "hal/resources/Shader_program_OGL.h"
#include "hal/resources/Vertex_buffer.h"

#include "gl_resources.h"

#include <sstream>
#include <string>

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::HAL;

namespace {

using Pixels = std::vector<std::array<std::uint8_t, 4>>;

constexpr std::array<std::uint8_t, 4> opaque_red { 255, 0, 0, 255 };
// Partial channels reveal whether bytes are normalised: 128 / 255 is drawn back as 128, whereas a
// plain 128.0 would be clamped to full intensity.
constexpr std::array<std::uint8_t, 4> half { 128, 64, 0, 255 };

// Both elements read stream 0, the position from byte 0 and the colour from byte 8. The colour's
// four bytes end at 12, the smallest stride used with this list.
const std::vector<Vertex_element> two_on_stream_0 { { 0, 0, 2, "a_position", 0 }, { 5, 0, 4, "a_colour", 8 } };

// Drops the answer of set_vertex_elements, so a refused list would show only in the caller's later
// checks.
std::shared_ptr<Vertex_attributes_OGL> make_layout(
    const std::shared_ptr<Device>& device, const std::vector<Vertex_element>& elements, const Vertex_strides& strides)
{
    const auto layout = std::make_shared<Vertex_attributes_OGL>();
    layout->set_vertex_elements(device, elements, strides);
    return layout;
}

} // namespace

using Vertex_attributes_OGL_test = Gl_resources_test;

TEST_F(Vertex_attributes_OGL_test, elements_and_strides_must_name_the_same_streams)
{
    // In the first case the elements use one stream and the strides name two. In the second the
    // counts agree at two each, but the elements use streams 0 and 2 while the strides name 0 and
    // 1.
    const struct
    {
        std::vector<Vertex_element> elements;
        Vertex_strides strides;
        const char* message;
    } cases[] = {
        { two_on_stream_0, { { 0, 16 }, { 1, 8 } },
            "Vertex_attributes_OGL::set_vertex_elements ERROR, number of elemnt streams does not mathc the number of "
            "strides!" },
        { { { 0, 0, 2, "a_position", 0 }, { 5, 2, 4, "a_colour", 0 } }, { { 0, 16 }, { 1, 8 } },
            "Vertex_attributes_OGL::set_vertex_elements ERROR, mismatched stream IDs between elements and strides!" },
    };
    for (const auto& item : cases) {
        const auto layout = std::make_shared<Vertex_attributes_OGL>();
        try {
            layout->set_vertex_elements(device, item.elements, item.strides);
            ADD_FAILURE() << item.message;
        } catch (const Common::Invalid_argument_exception& error) {
            EXPECT_EQ(error.message(), item.message);
            EXPECT_EQ(error.facility(), 8);
        }
    }
    const auto layout = std::make_shared<Vertex_attributes_OGL>();
    EXPECT_TRUE(layout->set_vertex_elements(device, two_on_stream_0, { { 0, 16 } }));
    // Empty elements, empty strides and an element whose first field is 7 are turned down by the
    // return value, not by an exception.
    EXPECT_FALSE(layout->set_vertex_elements(device, {}, { { 0, 16 } }));
    EXPECT_FALSE(layout->set_vertex_elements(device, two_on_stream_0, {}));
    EXPECT_FALSE(layout->set_vertex_elements(device, { { 7, 0, 4, "a_colour", 0 } }, { { 0, 16 } }));
}

TEST_F(Vertex_attributes_OGL_test, enable_attributes_needs_a_bound_vertex_buffer)
{
    const auto layout = make_layout(device, two_on_stream_0, { { 0, int(sizeof(Colour_vertex)) } });
    try {
        // The layout itself is valid, so the exception can only come from the missing buffer.
        layout->enable_attributes(device, 0);
        ADD_FAILURE();
    } catch (const Common::Invalid_argument_exception& error) {
        // spelled as published; do not correct
        EXPECT_EQ(
            error.message(), "Vertex_attributes_OGL::set_vertex_elements ERROR, there are no bound vertex buffers!");
    }
}

TEST_F(Vertex_attributes_OGL_test, colours_are_normalised_bytes_and_a_missing_name_leaves_the_others_drawing)
{
    const auto program = make_colour_program(device);
    std::vector<Vertex_element> elements = two_on_stream_0;
    elements.push_back({ 6, 0, 4, "a_missing", 8 });
    const auto layout = make_layout(device, elements, { { 0, int(sizeof(Colour_vertex)) } });
    // The answer is false because one name has no match in the program; the checks below show that
    // the other two were resolved all the same.
    EXPECT_FALSE(layout->bind_to_program(device, program));

    const Colour_vertex points[] = { point_at(0, opaque_red), point_at(1, half) };
    const auto buffer = Vertex_buffer::create(device, sizeof points, 4);
    ASSERT_TRUE(buffer->set_data(device, points, 0, sizeof points, false, false));
    // The buffer goes onto its stream before the layout is enabled, because enable_attributes
    // throws when no vertex buffer is bound.
    program->use(device);
    buffer->use(device, sizeof(Colour_vertex));
    layout->enable_attributes(device, 0);
    // Asks GL for the location given at link time instead of assuming one.
    const GLint colour
        = glGetAttribLocation(std::static_pointer_cast<Shader_program_OGL>(program)->program_name(), "a_colour");
    GLint value = -1;
    // Queried before disable_attributes: attribute state belongs to the vertex array object bound
    // at the time, so a later query could describe another one.
    glGetVertexAttribiv(GLuint(colour), GL_VERTEX_ATTRIB_ARRAY_TYPE, &value);
    EXPECT_EQ(value, GL_UNSIGNED_BYTE);
    glGetVertexAttribiv(GLuint(colour), GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &value);
    EXPECT_EQ(value, GL_TRUE);
    layout->disable_attributes(device);
    buffer->unbind(device);
    program->deactivate(device);

    EXPECT_EQ(draw_points(device, buffer, 2, gl), (Pixels { opaque_red, half }));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Vertex_attributes_OGL_test, one_vertex_array_per_combination_of_buffers_until_released)
{
    // The driver lists the ES name of the extension; the run that hides it
    // draws without vertex array objects.
    EXPECT_EQ(Vertex_attributes_OGL::vertex_arrays_supported(), has_gl_extension("GL_OES_vertex_array_object"));
    const auto program = make_colour_program(device);
    const auto layout = make_layout(device, two_on_stream_0, { { 0, int(sizeof(Colour_vertex)) } });
    const auto first = Vertex_buffer::create(device, 64, 4);
    const auto second = Vertex_buffer::create(device, 64, 4);
    const auto indices = Index_buffer::create(device, 4, false, 4);
    // The first combinations are to have no index buffer, so this one is taken off before anything
    // is counted.
    indices->unbind(device);
    // Runs one whole cycle and returns the size of the cache after it. Each cycle takes its buffer
    // off again, so the next starts without it.
    const auto enable_with = [&](const std::shared_ptr<Vertex_buffer>& buffer) {
        buffer->use(device, sizeof(Colour_vertex));
        layout->enable_attributes(device, 0);
        layout->disable_attributes(device);
        buffer->unbind(device);
        return layout->cached_vertex_arrays();
    };
    // Without the extension this is 0 and so is every count derived from it, which lets the same
    // steps cover both runs.
    const std::size_t per_draw = Vertex_attributes_OGL::vertex_arrays_supported() ? 1 : 0;
    // One made before the program was known points at nothing: resolving
    // the names drops it.
    EXPECT_EQ(enable_with(first), per_draw);
    ASSERT_TRUE(layout->bind_to_program(device, program));
    EXPECT_EQ(layout->cached_vertex_arrays(), 0u);
    EXPECT_EQ(enable_with(first), per_draw);
    // The same buffer again finds its array in the cache, so the count does not grow.
    EXPECT_EQ(enable_with(first), per_draw);
    EXPECT_EQ(enable_with(second), 2 * per_draw);
    device->bind_helper()->bind_index_buffer(indices);
    // A vertex array object also records the index buffer binding, so the second buffer together
    // with indices is a third combination.
    EXPECT_EQ(enable_with(second), 3 * per_draw);
    indices->unbind(device);
    layout->release_vertex_arrays(device);
    EXPECT_EQ(layout->cached_vertex_arrays(), 0u);
    // The layout stays usable after a release: the next enable makes a new array and the count
    // starts again from one.
    EXPECT_EQ(enable_with(first), per_draw);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Vertex_attributes_OGL_test, layouts_print_consecutive_numbers)
{
    const auto first = Vertex_attributes::create(device, two_on_stream_0, { { 0, 12 } });
    const auto second = Vertex_attributes::create(device, two_on_stream_0, { { 0, 12 } });
    std::ostringstream text;
    first->print(text);
    second->print(text);
    // Only the step between the two numbers is fixed, so no other layout may be created between
    // them.
    EXPECT_EQ(text.str(),
        "Vertex_attributes " + std::to_string(first->id()) + "\nVertex_attributes " + std::to_string(first->id() + 1)
            + "\n");
}
