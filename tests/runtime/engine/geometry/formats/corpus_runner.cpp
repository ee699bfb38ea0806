/*
 * Collects the distinct operand texts from a folder of XML case files, hands each to the suite's
 * check and tallies the answers. Texts are gathered completely before the first check, so an
 * unreadable case file ends the run with 2 and no partial result.
 */
#include "geometry/formats/corpus_runner.h"

#include "geometry/xml_runner/Xml_case_file.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <vector>

namespace {

// Each text once, at its first use; false when the folder has no readable
// case file.
bool read_texts(const char* program, const char* folder, std::vector<Corpus_text>& texts)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code error;
    // The error code form does not throw for a folder that cannot be opened or walked; it ends the
    // loop, and the test below reports it.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".xml")
            files.push_back(it->path());
    if (error || files.empty()) {
        std::cerr << program << ": no XML case files in " << folder << "\n";
        return false;
    }
    // Directory order is unspecified. Sorting fixes which file counts as a text's first use and
    // keeps the output order stable.
    std::sort(files.begin(), files.end());

    std::set<std::string> seen;
    for (const auto& file : files) {
        Xml_case_file cases;
        try {
            cases = Xml_case_file::read(file.string());
        } catch (const std::exception& e) {
            std::cerr << program << ": " << e.what() << "\n";
            return false;
        }
        // Empty operands are passed over. The insertion succeeds only for a text not met before,
        // so a later repeat adds nothing and the first place stays.
        for (const auto& run : cases.runs)
            for (const auto& c : run.cases)
                for (const std::string* text : { &c.a, &c.b })
                    if (!text->empty() && seen.insert(*text).second)
                        texts.push_back({ *text, file.filename().string() + ":" + std::to_string(c.line) });
    }
    return true;
}

} // namespace

int run_corpus(int argc, char** argv, const char* program, const Corpus_check& check,
    const std::function<void(std::ostream&)>& notes)
{
    if (argc != 2) {
        std::cerr << "usage: " << program << " <folder of XML case files>\n";
        return 2;
    }
    std::vector<Corpus_text> texts;
    if (!read_texts(program, argv[1], texts))
        return 2;

    int passed = 0;
    int failed = 0;
    std::map<std::string, int> skipped;
    for (const Corpus_text& t : texts) {
        std::string skip;
        const std::string failure = check(t, skip);
        // Tested before the failure text, so a check that sets a skip reason is counted as skipped
        // whatever it answers.
        if (!skip.empty()) {
            ++skipped[skip];
        } else if (failure.empty()) {
            ++passed;
        } else {
            ++failed;
            std::cout << t.where << ": FAILED: " << failure << "\n  text: " << t.text.substr(0, 300) << "\n";
        }
    }
    int skips = 0;
    // The map is ordered by reason, so the lines come out alphabetically rather than by first use.
    for (const auto& [reason, count] : skipped) {
        std::cout << "skipped " << count << ": " << reason << "\n";
        skips += count;
    }
    // Calling an empty std::function would throw, and the notes are optional.
    if (notes)
        notes(std::cout);
    std::cout << passed << " passed, " << failed << " failed, " << skips << " skipped\n";
    // Skips do not count against the run: with every text skipped it still returns 0.
    return failed == 0 ? 0 : 1;
}
