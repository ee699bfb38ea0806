// The log as the environment asks for it. The settings and the language are
// read once per process, so every scenario runs in a fresh process of its own.

#include "projection/core/pe_errors.h"
#include "support/Fresh_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace pe_log_test {

// TMPDIR has to be set, because a std::string cannot be built from the null pointer that getenv
// gives for a missing variable.
std::string log_path(const char* name)
{
    return std::string(std::getenv("TMPDIR")) + "/" + name;
}

// A file that cannot be opened reads as an empty string, so a comparison with "" holds for a
// missing file as well as an empty one.
std::string read_file(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Pe_log, without_a_destination_nothing_is_written)
{
    // True means the scenario has been handed to its own process and nothing is left to do in this
    // one. The environment is set after this and before the first report, which is when the
    // settings are read.
    if (run_in_fresh_process())
        return;
    unsetenv("PELOGFILE");
    testing::internal::CaptureStderr();
    pe_err_arg(nullptr, 4, 8, 327, "pe_datum_new_errext", 's', "D_X");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Pe_log, standard_error_with_a_severity_mask)
{
    if (run_in_fresh_process())
        return;
    setenv("PELOGFILE", "-", 1);
    // The level is a mask of severities: the warning of severity 2 is dropped and the error of
    // severity 4 is written, though neither call has a record.
    setenv("PELOGLEVEL", "4", 1);
    testing::internal::CaptureStderr();
    pe_err_code(nullptr, 2, 8, 354, "pe_linunit_new_errext");
    EXPECT_EQ(pe_err_arg(nullptr, 4, 8, 327, "pe_datum_new_errext", 's', "D_X"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "pe_datum_new_errext: [error] Null or invalid spheroid object argument: D_X\n");
}

TEST(Pe_log, the_debugger_output_is_standard_error_here)
{
    if (run_in_fresh_process())
        return;
    setenv("PELOGFILE", "!debugger", 1);
    testing::internal::CaptureStderr();
    pe_err_code(nullptr, 1, 16, 457, "pe_tokenize");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "pe_tokenize: [info] Empty WKT string\n");
}

TEST(Pe_log, a_category_mask_of_16_logs_only_text_reading)
{
    if (run_in_fresh_process())
        return;
    const std::string path = log_path("text.log");
    setenv("PELOGFILE", path.c_str(), 1);
    setenv("PELOGCATEGORY", "16", 1);
    pe_err_code(nullptr, 4, 8, 302, "pe_spheroid_new_errext");
    pe_err_code(nullptr, 4, 16, 456, "pe_unit_from_string_errext");
    pe_err_code(nullptr, 4, 1, 1, "pe_unit_new_errext");
    // Severity 7 has no name and is written as [?]. The reports of categories 8 and 1 share no bit
    // with 16 and are left out.
    pe_err_code(nullptr, 7, 16, 459, "pe_unit_from_tokens");
    EXPECT_EQ(read_file(path),
        "pe_unit_from_string_errext: [error] Null WKT string\n"
        "pe_unit_from_tokens: [?] Insufficient tokens in WKT string\n");
}

TEST(Pe_log, a_file_that_cannot_be_opened_turns_logging_off)
{
    if (run_in_fresh_process())
        return;
    // The folder "missing" does not exist yet, so the first report cannot open the file.
    const std::string folder = log_path("missing/log.txt");
    setenv("PELOGFILE", folder.c_str(), 1);
    pe_err_code(nullptr, 4, 8, 302, "first");
    // Once off it stays off, even when the file could be made now.
    const std::string made = log_path("missing");
    ASSERT_EQ(mkdir(made.c_str(), 0700), 0);
    pe_err_code(nullptr, 4, 8, 302, "second");
    EXPECT_EQ(read_file(folder), "");
}

TEST(Pe_log, language_en_us_chooses_en_and_others_keep_the_first)
{
    if (run_in_fresh_process())
        return;
    // The language is set before the first message is looked up, since a later change would not be
    // seen.
    setenv("PELANG", "en_US", 1);
    char buffer[256];
    EXPECT_STREQ(pe_err_message_text(buffer, 457), "Empty WKT string");
}

TEST(Pe_log, an_unknown_language_keeps_the_first)
{
    if (run_in_fresh_process())
        return;
    setenv("PELANG", "fr", 1);
    char buffer[256];
    EXPECT_STREQ(pe_err_message_text(buffer, 1), "No memory");
}

} // namespace pe_log_test
