// Every file of the definitions folder is one case: "reads_*" must read and
// write back a document that reads to the same text again, "bad_xml_*" must
// fail as invalid XML, "corrupt_assignment_*" as corrupt network data.

#include "definition_test_files.h"
#include "network_analyst/Sample_network_definition.h"

#include "geodatabase/errors/Geodatabase_exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <vector>

namespace Definition_reader_test {

using namespace Vexa_runtimecore::Geodatabase;

// The folder is listed while the parameterized tests are being registered, so a new .xml file
// becomes a case without a change here. An unopenable folder gives an empty list and therefore no
// cases.
std::vector<std::string> fixture_names()
{
    std::vector<std::string> names;
    if (DIR* folder = opendir(NETWORK_DEFINITIONS_DATA)) {
        while (const dirent* entry = readdir(folder)) {
            const std::string name = entry->d_name;
            // The length test keeps size() - 4 from wrapping round on entries such as "." and also
            // drops a bare ".xml". "reads_a.xml" yields "reads_a"; the golden subfolder lacks the
            // suffix and is passed over.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0)
                names.push_back(name.substr(0, name.size() - 4));
        }
        closedir(folder);
    }
    // readdir promises no order; sorting keeps the case order the same on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

bool starts_with(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

class Definition_fixture : public testing::TestWithParam<std::string>
{
};

TEST_P(Definition_fixture, reads_or_fails_as_named)
{
    const std::string& name = GetParam();
    const std::string text = read_definition_file(name + ".xml");
    ASSERT_FALSE(text.empty()) << name;
    if (starts_with(name, "reads_")) {
        // The first output, not the file's own text, is the reference, so a fixture may differ
        // from the writer in layout. What the second pass writes must equal it exactly.
        const std::string written = network_samples::document_of(network_samples::read_document(text), true);
        EXPECT_EQ(network_samples::document_of(network_samples::read_document(written), true), written);
    } else if (starts_with(name, "bad_xml_")) {
        EXPECT_THROW(network_samples::read_document(text), Bad_xml_exception);
    } else if (starts_with(name, "corrupt_assignment_")) {
        try {
            network_samples::read_document(text);
            ADD_FAILURE() << "read without failing";
        } catch (const Transportation_network_corrupt_exception& e) {
            EXPECT_EQ(e.code(), 3068);
            EXPECT_STREQ(e.what(), "The transportation network data is corrupt.");
        }
    } else {
        ADD_FAILURE() << "a fixture name tells what the case expects: " << name;
    }
}

// The file name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Definitions, Definition_fixture, testing::ValuesIn(fixture_names()),
    [](const testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace Definition_reader_test
