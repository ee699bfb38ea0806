// Qt's qmltestrunner, built with the tree's flags: the sanitizer builds run
// their QML tests in it (cmake/TallyformHelpers.cmake, _tf_qml_test_runner).

#include <QtQuickTest>

int main(int argc, char** argv)
{
    return quick_test_main(argc, argv, "qmltestrunner", nullptr);
}
