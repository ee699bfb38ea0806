// Fuzz entry: the input is a dictionary part (a skipped value, the
// dictionary number, the node array as a compressed storage). The number's
// low bit chooses whether the tree is copied into memory. Loading either
// succeeds or fails with Unsupported_file_format_exception; afterwards
// key_text and find over the tree answer or fail with that exception or
// "Invalid tree", in bounded time.

#include "../../storage/fuzz/fuzz_input_file.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Plain_file.h"
#include "geocoding/search/Dictionary_impl.h"
#include "geocoding/search/Dictionary_tree.h"
#include "geocoding/search/Match_browser_vector.h"
#include "geocoding/search/Search_strategy_impl.h"
#include "geocoding/storage/Bit_stream.h"

#include <cstdlib>
#include <stdexcept>

namespace Geocoding = Vexa_runtimecore::Geocoding;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto file = Geocoding::Plain_file::open(fuzz_input_file(data, size));
    auto bits = std::make_shared<Geocoding::Bit_stream>(file, size);
    bits->skip_bits(32);
    const std::uint32_t number = bits->read_uint32();
    auto tree = std::make_shared<Geocoding::Dictionary_tree>();
    try {
        tree->load(bits, (number & 1) != 0);
    } catch (const Geocoding::Unsupported_file_format_exception&) {
        return 0;
    }
    if (tree->key_count() == 0 || tree->key_count() > tree->value_count())
        std::abort();
    auto dictionary = std::make_shared<Geocoding::Dictionary_impl>();
    dictionary->attach_tree(tree, number, nullptr);
    dictionary->set_skip_leading_zeros((number & 2) != 0);
    const std::uint32_t count = tree->key_count();
    for (std::uint32_t id : { 0u, count - 1, count / 2, 1u, count / 3 }) {
        if (id >= count)
            continue;
        try {
            std::u16string_view text;
            dictionary->key_text(id, text);
        } catch (const Geocoding::Unsupported_file_format_exception&) {
        } catch (const std::runtime_error& error) {
            if (std::string(error.what()) != "Invalid tree")
                std::abort();
        }
    }
    Geocoding::Search_strategy_impl strategy(nullptr, nullptr);
    for (const char16_t* query : { u"A", u"MAIN ST", u"007", u"E" }) {
        try {
            std::shared_ptr<Geocoding::Match_browser_vector> out;
            dictionary->find(query, nullptr, false, strategy, true, out);
            dictionary->find_whole(query, strategy);
        } catch (const Geocoding::Unsupported_file_format_exception&) {
        } catch (const std::runtime_error& error) {
            if (std::string(error.what()) != "Invalid tree")
                std::abort();
        }
    }
    return 0;
}
