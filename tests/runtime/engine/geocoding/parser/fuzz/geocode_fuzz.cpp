// Fuzz entry: the input, read as UTF-16 code units, is the single-line text
// of a request to a parser over a generated street locator. Every request
// ends with candidates or none, never more than MaxCandidates and within the
// walk's step budget.

#include "../../configuration/configuration_fixture.h"
#include "data/street_data_fixture.h"
#include "geocoding/common/Candidate.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/parser/Parser.h"
#include "support/street_reference_table.h"

#include <cstdlib>
#include <filesystem>

namespace Geocoding = Vexa_runtimecore::Geocoding;

namespace {

Geocoding::Parser& street_parser()
{
    static const std::string folder = [] {
        const auto path = std::filesystem::temp_directory_path() / "tallyform_geocode_fuzz";
        std::filesystem::create_directories(path);
        return path.string();
    }();
    static Geocoding::Parser parser(std::shared_ptr<Geocoding::Orbique_configuration>(
                                        Geocoding::Testing::load_configuration(street_locator_configuration())),
        geocoding_test::open_street_locator(write_street_locator(300, 8, "fuzz.lox", folder)));
    return parser;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::u16string text;
    for (size_t i = 0; i + 1 < size && text.size() < 10000; i += 2)
        text.push_back(char16_t(data[i] | (data[i + 1] << 8)));
    Geocoding::Parser& parser = street_parser();
    std::vector<std::shared_ptr<Geocoding::Candidate>> found;
    // A text past the parser's length is refused, and only such a text.
    try {
        parser.geocode({ { "SingleLine", text } }, size % 2 == 1, size % 4 == 3, nullptr, found);
    } catch (const Geocoding::Invalid_locator_properties_exception&) {
        if (text.size() <= Geocoding::Parser::max_text_length)
            std::abort();
        return 0;
    }
    if (text.size() > Geocoding::Parser::max_text_length)
        std::abort();
    if (found.size() > std::size_t(parser.search_properties().max_candidates)
        || parser.last_steps() > Geocoding::Grammar_walk::step_budget + 1)
        std::abort();
    return 0;
}
