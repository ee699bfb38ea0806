// The host's tests run inside the program's own application object.

#include "QmlApplication.h"
#include "TestHome.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    TestHome home;
    if (!home.isValid())
        return 2;
    QmlApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
