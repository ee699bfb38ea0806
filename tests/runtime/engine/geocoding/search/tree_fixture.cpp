/*
 * Moves node arrays between vectors, dictionary trees and locator containers on disk.
 * `load_tree_from_container` writes the values as a part, opens the container again and loads a
 * tree from it, and `node_values` copies a tree's nodes out for comparison.
 */
#include "tree_fixture.h"

#include "geocoding/search/open_container.h"
#include "geocoding/storage/Bit_stream.h"
#include "geocoding/storage/Compound_file_storage.h"
#include "support/Locator_data_writer.h"
#include "support/dictionary_part_writer.h"

#include <algorithm>

namespace geocoding_test {

std::vector<std::uint32_t> node_values(const Geocoding::Dictionary_tree& tree)
{
    std::vector<std::uint32_t> values(tree.value_count());
    for (std::uint32_t i = 0; i < values.size(); ++i)
        values[i] = tree.at(i);
    return values;
}

std::shared_ptr<Geocoding::Dictionary_tree> load_tree_from_container(
    const std::vector<std::uint32_t>& values, bool in_memory, std::uint32_t number, std::uint32_t* number_read)
{
    // Gives each call its own file name, so that no call overwrites the container of an earlier
    // one in the same process.
    static int files = 0;
    const std::string part = write_dictionary_part(number, values, 16);
    Locator_data_writer writer(512, 3);
    writer.add_stream("streets", "other data before the part");
    writer.add_stream(".GGD", part);
    const auto path = writer.write("dictionary" + std::to_string(++files) + ".lox");
    auto container = Geocoding::open_container(path);
    auto bits = std::make_shared<Geocoding::Bit_stream>(container->open_stream(".GGD"), part.size());
    // `load` goes on from where the stream stands, so the skipped value and the number, 64 bits
    // together, have to be consumed first.
    bits->skip_bits(32);
    const std::uint32_t read = bits->read_uint32();
    if (number_read)
        *number_read = read;
    auto tree = std::make_shared<Geocoding::Dictionary_tree>();
    tree->load(bits, in_memory);
    return tree;
}

std::vector<std::u16string> sorted_unique(std::vector<std::u16string> keys)
{
    // `std::unique` drops only neighbouring repeats, hence the sort: B, A, B becomes A, B, B and
    // then A, B.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

} // namespace geocoding_test
