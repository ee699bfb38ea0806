/*
 * Runs a test case again in a child process and reports the child's result in the parent. An
 * environment variable holding the case's name tells the two apart: the child finds its own name
 * there and goes on with the case, while the parent starts the child, collects its output through
 * a pipe and waits for it.
 */
#include "support/Fresh_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Names the case a fresh run was started for; set only in that run.
constexpr const char* case_variable = "TALLYFORM_FRESH_PROCESS_CASE";

std::string current_case()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

} // namespace

bool run_in_fresh_process()
{
    const std::string name = current_case();
    const char* running = std::getenv(case_variable);
    if (running != nullptr && name == running)
        return false;

    std::vector<std::string> environment { std::string(case_variable) + "=" + name };
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string(*e).rfind(std::string(case_variable) + "=", 0) != 0)
            environment.emplace_back(*e);
    // Filled after the strings are complete, since growing that vector could move them and leave
    // these pointers dangling.
    std::vector<char*> env;
    for (std::string& e : environment)
        env.push_back(e.data());
    env.push_back(nullptr);
    std::string executable = "/proc/self/exe";
    std::string filter = "--gtest_filter=" + name;
    char* argv[] = { executable.data(), filter.data(), nullptr };

    int output[2];
    if (pipe(output) != 0) {
        ADD_FAILURE() << "cannot make a pipe for the fresh run of " << name;
        return true;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, executable.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds the write end open, the read below never sees the end of the output.
    close(output[1]);
    std::string text;
    char buffer[4096];
    // Reads to the end before waiting, or a child that fills the pipe would block and never exit.
    for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    close(output[0]);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start the fresh run of " << name;
        return true;
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The exit code alone is not enough: a filter that matches no test also exits with 0.
    const bool passed
        = WIFEXITED(status) && WEXITSTATUS(status) == 0 && text.find("[  PASSED  ] 1 test") != std::string::npos;
    EXPECT_TRUE(passed) << "the fresh run of " << name << " failed:\n" << text;
    return true;
}
