// Main of the engine's GoogleTest executables: every process gets a private,
// temporary HOME and TMPDIR, removed afterwards, then runs its cases. No Qt.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv)
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tallyform-engine.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("engine tests: cannot make a temporary folder");
        return 2;
    }
    const std::filesystem::path home(pattern);
    std::filesystem::create_directory(home / "tmp");
    setenv("HOME", home.c_str(), 1);
    setenv("TMPDIR", (home / "tmp").c_str(), 1);

    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();

    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return result;
}
