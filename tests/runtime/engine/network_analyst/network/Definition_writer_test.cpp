/*
 * Compares the XML written for sample network definitions with stored golden files, byte for byte.
 * The same city text is checked again while a locale with a decimal comma is in play, so number
 * formatting cannot depend on the process locale.
 */
#include "network_analyst/Sample_network_definition.h"
#include "support/comma_locale.h"

#include "network_analyst/network/network_enumerations.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Definition_writer_test {

using namespace Vexa_runtimecore::Geodatabase;

std::string golden_path(const std::string& name)
{
    return std::string(NETWORK_DEFINITIONS_DATA) + "/golden/" + name;
}

// A missing file reads as an empty string, so an absent golden text shows up as a failed
// comparison with the written document.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Set TF_WRITE_GOLDEN to write the golden texts anew (then look at them).
void expect_golden(const std::string& name, const std::string& text)
{
    // The temporary stream is closed at the end of this statement, so the comparison below already
    // reads the new content.
    if (std::getenv("TF_WRITE_GOLDEN") != nullptr)
        std::ofstream(golden_path(name), std::ios::binary) << text;
    EXPECT_EQ(read_file(golden_path(name)), text) << name;
}

TEST(Definition_writer, writes_the_golden_texts)
{
    expect_golden("city_nd.xml", network_samples::document_of(network_samples::city_definition(), true));
    expect_golden("wide_nd.xml", network_samples::document_of(network_samples::wide_definition(3), false));
}

void check_golden_texts()
{
    expect_golden("city_nd.xml", network_samples::document_of(network_samples::city_definition(), true));
}

TEST(Definition_writer, writes_numbers_without_the_locale)
{
    std::string why_not;
    // Where the comma locale cannot be made, the test is skipped with the reason rather than
    // failed.
    if (!make_comma_locale(why_not))
        GTEST_SKIP() << why_not;
    run_under_switching_comma_locale(check_golden_texts);
}

} // namespace Definition_writer_test
