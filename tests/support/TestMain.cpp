// Main of most GoogleTest executables: a private temporary HOME, a headless
// Qt GUI application, then the tests.

#include "TestHome.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char** argv)
{
    TestHome home;
    if (!home.isValid())
        return 2;
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
