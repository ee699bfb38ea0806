#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

constexpr const char* comma_locale_name = "de_DE.UTF-8";

} // namespace

bool make_comma_locale(std::string& why_not)
{
    static const std::string failure = [] {
        // The test runs give every process its own TMPDIR; by hand it may be unset.
        const char* scratch = std::getenv("TMPDIR");
        const std::string folder = std::string(scratch && *scratch ? scratch : "/tmp") + "/locales";
        const std::string command = "mkdir -p '" + folder + "' && localedef -i de_DE -f UTF-8 '" + folder + "/"
            + comma_locale_name + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return std::string("localedef failed (package locales)");
        setenv("LOCPATH", folder.c_str(), 1);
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
