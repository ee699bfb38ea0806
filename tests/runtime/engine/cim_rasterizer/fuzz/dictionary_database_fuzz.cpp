// Fuzz entry: the input as a dictionary file, opened and asked for the
// symbols, labels and item fields of a fixed feature. Every answer may be
// empty; none may crash, hang or grow without bound.

#include "cim_rasterizer/dictionary/Dictionary_data_provider.h"
#include "cim_rasterizer/dictionary/Rule_engine.h"
#include "cim_rasterizer/dictionary/Symbol_dictionary.h"
#include "cim_rasterizer/dictionary/rule_engine_registry.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace Dictionary = Vexa_runtimecore::Cim_rule_engine;

namespace {

// Fixed components, then the names the file itself lists.
class Fuzz_rule_engine : public Dictionary::Rule_engine
{
public:
    std::vector<std::string> symbol_names(const Dictionary::Attributes&) override
    {
        std::vector<std::string> names { "frame", "marker", "missing" };
        if (provider_) {
            std::vector<std::string> listed;
            provider_->get_names_where("LIMIT 8", listed);
            names.insert(names.end(), listed.begin(), listed.end());
        }
        return names;
    }
    std::vector<std::string> label_rule_ids(const Dictionary::Attributes&) override { return { "1", "2", "10" }; }
    void set_data_provider(std::shared_ptr<Dictionary::Dictionary_data_provider> provider) override
    {
        provider_ = std::move(provider);
    }

private:
    std::shared_ptr<Dictionary::Dictionary_data_provider> provider_;
};

// A private folder for the input's file, removed when the process ends.
struct Scratch_folder
{
    Scratch_folder()
    {
        const char* base = std::getenv("TMPDIR");
        path = std::string(base != nullptr ? base : "/tmp") + "/dictionary_fuzz.XXXXXX";
        if (mkdtemp(path.data()) == nullptr)
            std::abort();
        path += "/";
        Dictionary::register_rule_engine("fuzzed", [] { return std::make_shared<Fuzz_rule_engine>(); });
    }
    ~Scratch_folder() { std::filesystem::remove_all(path); }

    std::string path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Scratch_folder scratch;
    const std::string& folder = scratch.path;
    const std::string path = folder + "fuzzed.dat";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();

    Dictionary::Symbol_dictionary dictionary;
    if (!dictionary.load("fuzzed", folder))
        return 0;
    const Dictionary::Attributes attributes { { "designation", std::string("1-1") }, { "higher", 7 }, { "kind", true },
        { "size", 2.5 } };
    dictionary.get_symbols(attributes);
    for (const char* item : { "Frame", "Text", "it's" }) {
        for (int field = 0; field < 5; ++field) {
            std::string out;
            dictionary.get_item_field(item, field, out);
        }
    }
    std::vector<std::string> values;
    dictionary.data_provider()->get_distinct_values("CATEGORY", values);
    dictionary.data_provider()->get_field_names(values);
    return 0;
}
