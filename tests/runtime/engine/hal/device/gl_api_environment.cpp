#include "hal/device/graphics_api.h"

#include <gtest/gtest.h>

namespace {

// The device tests draw with OpenGL ES, as the map chooses it before it
// makes its device.
class Gl_api_environment : public testing::Environment
{
public:
    void SetUp() override { Vexa_runtimecore::HAL::set_graphics_api(1); }
};

const testing::Environment* const environment = testing::AddGlobalTestEnvironment(new Gl_api_environment);

} // namespace
