/*
 * Records what Bind_helper asks of the resources it is given, to show which requests reach them
 * and which are dropped as repeats. The fakes append a line per recorded call to a log owned by
 * the fixture, so a test compares one ordered list, and a superfluous call fails it as surely as a
 * lost one. The helper comes from a Device that the fixture holds. Tests bind, repeat, unbind and
 * bind again; for programs, an equal id makes a repeat even on another object.
 */
#include "hal/device/Bind_helper.h"

#include "hal/device/Device.h"
#include "hal/device/Frame_buffer.h"
#include "hal/device/Index_buffer.h"
#include "hal/device/Shader_program.h"
#include "hal/device/Vertex_buffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace Vexa_runtimecore::HAL;

namespace {

// What the test resources were asked to do, in order: "<name> <call>".
using Call_log = std::vector<std::string>;

// Each records its calls and the device it was given.
class Test_program : public Shader_program
{
public:
    Test_program(int id, Call_log& log)
        : Shader_program(id)
        , log_(log)
    { }
    void print(std::ostream& stream) const override { stream << "Test_program " << id() << '\n'; }
    void deactivate(const std::shared_ptr<Device>& device) override { note("deactivate", device); }
    void activate_(const std::shared_ptr<Device>& device) override { note("activate_", device); }
    // Weak: the helper holds the program, the device the helper.
    std::weak_ptr<Device> device_seen;

private:
    void note(const char* call, const std::shared_ptr<Device>& device)
    {
        log_.push_back("program " + std::to_string(id()) + " " + call);
        device_seen = device;
    }
    // Shared by the fakes of one test, which is what shows the order between calls on different
    // resources.
    Call_log& log_;
};

// Can be bound in two ways: bind_stream ends in bind, with a stride and a stream number, and
// bind_array_buffer in bind_current.
class Test_vertex_buffer : public Vertex_buffer
{
public:
    Test_vertex_buffer(int id, Call_log& log)
        : Vertex_buffer(id)
        , log_(log)
    { }
    void print(std::ostream& stream) const override { stream << "Test_vertex_buffer " << id() << '\n'; }
    void unbind(const std::shared_ptr<Device>&) override { note("unbind"); }
    void bind(const std::shared_ptr<Device>&, int stride, int stream) override
    {
        note("bind " + std::to_string(stride) + " " + std::to_string(stream));
    }
    void bind_current() override { note("bind_current"); }
    void unbind_current() override { note("unbind_current"); }

private:
    void note(const std::string& call) { log_.push_back("vertex buffer " + std::to_string(id()) + " " + call); }
    Call_log& log_;
};

class Test_index_buffer : public Index_buffer
{
public:
    Test_index_buffer(int id, Call_log& log)
        : Index_buffer(id)
        , log_(log)
    { }
    void print(std::ostream& stream) const override { stream << "Test_index_buffer " << id() << '\n'; }
    void unbind(const std::shared_ptr<Device>&) override { note("unbind"); }
    void bind_(const std::shared_ptr<Device>&) override { note("bind_"); }

private:
    void note(const char* call) { log_.push_back("index buffer " + std::to_string(id()) + " " + call); }
    Call_log& log_;
};

// Overrides no unbind, so unbind_frame_buffer leaves no line of its own.
class Test_frame_buffer : public Frame_buffer
{
public:
    Test_frame_buffer(int id, Call_log& log)
        : Frame_buffer(id)
        , log_(log)
    { }
    void print(std::ostream& stream) const override { stream << "Test_frame_buffer " << id() << '\n'; }
    bool bind(const std::shared_ptr<Device>&, int width, int height) override
    {
        log_.push_back(
            "frame buffer " + std::to_string(id()) + " bind " + std::to_string(width) + "x" + std::to_string(height));
        return true;
    }

private:
    Call_log& log_;
};

class Bind_helper_test : public testing::Test
{
protected:
    // Has to precede helper: members are initialised in declaration order and helper is reached
    // through device.
    std::shared_ptr<Device> device = Device::create(1, nullptr);
    Bind_helper& helper = *device->bind_helper();
    Call_log log;
};

} // namespace

TEST_F(Bind_helper_test, binds_a_program_once_per_id)
{
    EXPECT_EQ(helper.current_program_id(), -1);
    const auto first = std::make_shared<Test_program>(0, log);
    const auto same_id = std::make_shared<Test_program>(0, log);
    const auto second = std::make_shared<Test_program>(1, log);

    helper.bind_program(first);
    helper.bind_program(first);
    // Another object with id 0 is still a repeat, so the current program stays first.
    helper.bind_program(same_id);
    EXPECT_EQ(helper.current_program(), first);
    EXPECT_EQ(first->device_seen.lock(), device);
    helper.bind_program(second);
    // A null program changes nothing: the id stays 1 and no line is logged.
    helper.bind_program(nullptr);
    EXPECT_EQ(helper.current_program_id(), 1);

    // Unbinding forgets the program, so binding it again activates it again.
    helper.unbind_program(second);
    EXPECT_EQ(helper.current_program_id(), -1);
    EXPECT_EQ(helper.current_program(), nullptr);
    helper.bind_program(second);

    // Six bind_program calls leave three lines. Neither the switch from 0 to 1 nor unbind_program
    // logs a deactivate.
    EXPECT_EQ(log, (Call_log { "program 0 activate_", "program 1 activate_", "program 1 activate_" }));
}

TEST_F(Bind_helper_test, binds_buffers_and_frame_buffers_once_per_id)
{
    const auto vertices = std::make_shared<Test_vertex_buffer>(7, log);
    const auto indices = std::make_shared<Test_index_buffer>(3, log);
    const auto frame = std::make_shared<Test_frame_buffer>(5, log);
    // The second round adds no line. Buffer 7 is tracked separately as stream and as array buffer,
    // since bind_array_buffer still gets through right after bind_stream.
    for (int round = 0; round < 2; ++round) {
        helper.bind_stream(vertices, 32);
        helper.bind_array_buffer(vertices);
        helper.bind_index_buffer(indices);
        helper.bind_frame_buffer(frame, 64, 32);
    }
    // Of these four, just unbind_array_buffer leaves a line, unbind_current. The index buffer gets
    // bind_ again below, so its unbind did make the helper forget it.
    helper.unbind_stream(0);
    helper.unbind_array_buffer(vertices);
    helper.unbind_index_buffer(indices);
    helper.unbind_frame_buffer(frame);
    helper.bind_stream(vertices, 16);
    helper.bind_array_buffer(vertices);
    helper.bind_index_buffer(indices);
    helper.bind_frame_buffer(frame, 8, 8);

    EXPECT_EQ(log,
        (Call_log { "vertex buffer 7 bind 32 0", "vertex buffer 7 bind_current", "index buffer 3 bind_",
            "frame buffer 5 bind 64x32", "vertex buffer 7 unbind_current", "vertex buffer 7 bind 16 0",
            "vertex buffer 7 bind_current", "index buffer 3 bind_", "frame buffer 5 bind 8x8" }));
}

TEST_F(Bind_helper_test, release_all_releases_program_index_buffer_and_streams_and_keeps_the_record)
{
    const auto program = std::make_shared<Test_program>(4, log);
    const auto vertices = std::make_shared<Test_vertex_buffer>(2, log);
    const auto indices = std::make_shared<Test_index_buffer>(9, log);
    helper.release_all();
    EXPECT_TRUE(log.empty());

    helper.bind_program(program);
    helper.bind_stream(vertices, 24);
    helper.bind_index_buffer(indices);
    // Drops the three bind lines, so the comparison covers release_all alone.
    log.clear();
    helper.release_all();
    EXPECT_EQ(log, (Call_log { "program 4 deactivate", "index buffer 9 unbind", "vertex buffer 2 unbind" }));
    // Unlike unbind_program, which resets the id to -1, release_all leaves it at 4 although the
    // program was deactivated.
    EXPECT_EQ(helper.current_program_id(), 4);
}
