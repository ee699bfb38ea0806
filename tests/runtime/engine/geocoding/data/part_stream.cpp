/*
 * Sends a part's bytes through a real container file, so tests read them by way of the compound
 * storage.
 */
#include "part_stream.h"

#include "geocoding/storage/Compound_file_storage.h"
#include "support/Locator_data_writer.h"

namespace geocoding_test {

std::shared_ptr<Vexa_runtimecore::Geocoding::Bit_stream> part_stream(const std::string& name, const std::string& part)
{
    // Numbers the files part_1, part_2 and so on, so a later call doesn't overwrite an earlier
    // one's file.
    static int files = 0;
    Locator_data_writer writer(512, 17);
    writer.add_stream(name, part);
    auto container = Vexa_runtimecore::Geocoding::Compound_file_storage::create();
    container->open(writer.write("part_" + std::to_string(++files) + ".lox"));
    return std::make_shared<Vexa_runtimecore::Geocoding::Bit_stream>(container->open_stream(name), part.size());
}

} // namespace geocoding_test
