/*
 * Creates the storage and opens it before returning, so a caller never receives a container whose
 * opening threw.
 */
#include "geocoding/search/open_container.h"

#include "geocoding/storage/Compound_file_storage.h"

namespace Vexa_runtimecore::Geocoding {

std::shared_ptr<Compound_file_storage> open_container(std::string_view utf8_path)
{
    auto container = Compound_file_storage::create();
    container->open(utf8_path);
    return container;
}

} // namespace Vexa_runtimecore::Geocoding
