// Fuzz entry: the input is a locator property file in a folder that holds a
// generated street locator under two names: "Town" and the input's own, so
// that a single locator opens over the input's keys and a composite can name
// the town, itself or nothing. Opening fails with an exception or gives a
// locator that answers a request; nesting and cycles end in bounded time.

#include "common/errors/Exception.h"
#include "geocoding/locator/open_locator.h"
#include "locator/locator_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace Geocoding = Vexa_runtimecore::Geocoding;

namespace {

// The scratch folder, removed when the process ends.
class Locator_folder
{
public:
    Locator_folder()
        : path_(geocoding_test::make_locator_folder("tallyform_open_locator_fuzz"))
    {
        const std::string town = geocoding_test::write_street_locator_files(
            path_, "Town", geocoding_test::town_records(300, 8, 0), "Description = town\n");
        geocoding_test::copy_locator_files(town, path_, "input", "");
    }
    ~Locator_folder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string input_path() const { return path_ + "/input.loc"; }

private:
    std::string path_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Locator_folder folder;
    // Every child line opens a locator; a few dozen say all there is to say.
    if (size > 4096)
        return 0;
    geocoding_test::write_text_file(folder.input_path(), std::string(reinterpret_cast<const char*>(data), size));
    std::unique_ptr<Geocoding::Geocoder> locator;
    try {
        locator = Geocoding::open_locator(folder.input_path(), {});
    } catch (const Vexa_runtimecore::Common::Exception&) {
        return 0;
    } catch (const std::exception&) {
        return 0;
    }
    std::vector<Geocoding::Locator_candidate> found;
    try {
        locator->geocode(
            { { "SingleLine", "101 Main Street, Springfield" } }, false, false, { "*" }, nullptr, nullptr, found);
    } catch (const Vexa_runtimecore::Common::Exception&) {
        return 0;
    }
    for (const auto& candidate : found)
        if (!(candidate.score >= 0 && candidate.score <= 100))
            std::abort();
    return 0;
}
