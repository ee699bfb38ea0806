#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char* comma_locale_name = "de_DE.UTF-8";

bool is_compiled(const std::string& folder, const std::string& name)
{
    return access((folder + "/" + name + "/LC_CTYPE").c_str(), R_OK) == 0;
}

// The build folder's test locales (TALLYFORM_TEST_LOCALES under CTest,
// compiled once by tf_test_locales): localedef takes about two processor
// seconds a locale, and every case runs in a process of its own. Empty when
// the tests run by hand.
std::string built_folder()
{
    const char* built = std::getenv("TALLYFORM_TEST_LOCALES");
    return built != nullptr ? built : "";
}

// Where the locales the build has not compiled are compiled, for this
// process alone.
std::string scratch_folder()
{
    // The test runs give every process its own TMPDIR; by hand it may be unset.
    const char* scratch = std::getenv("TMPDIR");
    return std::string(scratch && *scratch ? scratch : "/tmp") + "/locales";
}

} // namespace

bool make_test_locale(const char* input, std::string& why_not)
{
    const std::string built = built_folder();
    const std::string scratch = scratch_folder();
    const std::string name = std::string(input) + ".UTF-8";
    if ((built.empty() || !is_compiled(built, name)) && !is_compiled(scratch, name)) {
        const std::string command = "mkdir -p '" + scratch + "' && localedef -i " + input + " -f UTF-8 '" + scratch
            + "/" + name + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            why_not = "localedef failed (package locales)";
            return false;
        }
    }
    // The C library searches every folder of the list.
    setenv("LOCPATH", (built.empty() ? scratch : built + ":" + scratch).c_str(), 1);
    return true;
}

bool make_comma_locale(std::string& why_not)
{
    static const std::string failure = [] {
        std::string why;
        if (!make_test_locale("de_DE", why))
            return why;
        if (std::setlocale(LC_ALL, comma_locale_name) == nullptr)
            return std::string("the compiled locale does not load");
        char formatted[16];
        std::snprintf(formatted, sizeof formatted, "%.1f", 2.5);
        std::setlocale(LC_ALL, "C");
        if (std::string(formatted) != "2,5")
            return std::string("the compiled locale has no decimal comma: ") + formatted;
        return std::string();
    }();
    why_not = failure;
    return failure.empty();
}

void run_under_switching_comma_locale(void (*checks)())
{
    std::string why_not;
    ASSERT_TRUE(make_comma_locale(why_not)) << why_not;
    ASSERT_NE(std::setlocale(LC_ALL, comma_locale_name), nullptr);
    std::atomic<bool> stop { false };
    std::atomic<int> switches { 0 };
    std::thread switcher([&] {
        while (!stop.load()) {
            std::setlocale(LC_NUMERIC, switches % 2 == 0 ? "C" : comma_locale_name);
            ++switches;
            std::this_thread::yield();
        }
        std::setlocale(LC_ALL, "C");
    });
    // Run the checks repeatedly so they overlap many switches.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int rounds = 0;
    while ((rounds < 50 || switches.load() < 200) && std::chrono::steady_clock::now() < give_up
        && !::testing::Test::HasFailure()) {
        checks();
        ++rounds;
    }
    stop = true;
    switcher.join();
    EXPECT_GE(switches.load(), 200);
}
