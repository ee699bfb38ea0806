/*
 * Joins visible sequences into runs under the visitor name "draw" and, once the base class has
 * ended, draws those runs itself with a small shader program. The buffer handed to begin is kept
 * because end takes no arguments yet needs its vertex buffer, so begin has to come before a
 * drawing end.
 */
#include "probe_visitor.h"

#include "hal/resources/Device.h"
#include "hal/resources/Shader_program.h"
#include "hal/resources/Vertex_attributes.h"
#include "hal/resources/Vertex_buffer.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/sequences/Sequence.h"
#include "map_renderer/sequences/Sequence_runs.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

// Maps 0 to 64 onto clip space: 0 becomes -1, 32 becomes 0 and 64 becomes 1.
const char* const probe_vertex_shader = R"(
attribute vec2 mapcoor;
attribute vec4 color;
varying vec4 v_color;
void main()
{
    v_color = color;
    gl_Position = vec4(mapcoor / 32.0 - 1.0, 0.0, 1.0);
})";

const char* const probe_fragment_shader = R"(
precision mediump float;
varying vec4 v_color;
void main()
{
    gl_FragColor = v_color;
})";

Probe_visitor::Probe_visitor(std::shared_ptr<HAL::Device> device, bool draws)
    : Sequence_run_visitor("draw")
    , device_(std::move(device))
    , draws_(draws)
{ }

bool Probe_visitor::begin(const std::shared_ptr<Graphic_buffer>& buffer)
{
    ++begins;
    buffer_ = buffer;
    return Sequence_run_visitor::begin(buffer);
}

bool Probe_visitor::visit(const std::shared_ptr<Sequence>& sequence)
{
    ++visits;
    return Sequence_run_visitor::visit(sequence);
}

void Probe_visitor::end()
{
    ++ends;
    Sequence_run_visitor::end();
    // With draws_ false the kept buffer is never dereferenced, so only the counting and joining
    // happen.
    if (!draws_ || !buffer_->vertex_buffer())
        return;
    // The program and layout are made at the first end that draws and reused by later ones.
    if (!program_) {
        program_ = HAL::Shader_program::create(device_, probe_vertex_shader, probe_fragment_shader, "probe");
        // The stride of 32 bytes here is the divisor of vertex_count below, so the two must change
        // together.
        layout_ = HAL::Vertex_attributes::create(
            device_, { { 0, 0, 2, "mapcoor", 0 }, { 5, 0, 4, "color", 24 } }, { { 0, 32 } });
        EXPECT_TRUE(layout_->bind_to_program(device_, program_));
    }
    program_->use(device_);
    layout_->enable_attributes(device_, 0);
    runs()->bind(device_);
    // The size is in bytes: 3200 bytes make 100 vertices.
    const int vertex_count = buffer_->vertex_buffer()->size() / 32;
    for (int i = 0; i < runs()->run_count(); ++i)
        runs()->draw_run(device_, i, vertex_count);
    runs()->unbind(device_);
    layout_->disable_attributes(device_);
    program_->deactivate(device_);
}

bool Probe_visitor::accepts(int, const std::shared_ptr<Sequence>& sequence)
{
    return sequence->visible();
}

bool Probe_visitor::can_join(const std::shared_ptr<Sequence>& head, const std::shared_ptr<Sequence>& sequence)
{
    return head->shader_family() == sequence->shader_family();
}

void Probe_visitor::finish_runs(Sequence_runs& runs)
{
    runs.finish(device_);
}
