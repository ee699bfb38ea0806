#include "hal/device/Gl_extension_flag.h"

#include "gl_fixture.h"

#include <gtest/gtest.h>

namespace Gl_extension_flag_test {

using namespace Vexa_runtimecore::HAL;

// A device may be made before its context is current: a question without a
// context must not fix the answer to false.
TEST(Gl_extension_flag, asks_again_until_a_context_answers_and_then_keeps_the_answer)
{
    Gl_extension_flag present("GL_OES_element_index_uint");
    Gl_extension_flag absent("GL_TALLYFORM_no_such_extension");
    EXPECT_FALSE(present.present());
    {
        Gl_fixture gl;
        EXPECT_TRUE(present.present());
        EXPECT_FALSE(absent.present());
    }
    EXPECT_TRUE(present.present());
}

} // namespace Gl_extension_flag_test
