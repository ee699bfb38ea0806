// Fuzz entry: the input is a whole locator data file. The data manager
// initialises over it with the fields Street, City and Zip, or fails with
// an exception (and releases what it registered); when it initialises,
// every part answers its counts and a few reads.

#include "../../storage/fuzz/fuzz_input_file.h"
#include "geocoding/common/Memory_manager_impl.h"
#include "geocoding/data/Data_manager_impl.h"
#include "geocoding/data/Geometry_storage.h"
#include "geocoding/data/Relationship_reverse.h"
#include "geocoding/search/Dictionary.h"
#include "geocoding/search/Relationship.h"
#include "geometry/model/Geometry.h"

#include <exception>

namespace Geocoding = Vexa_runtimecore::Geocoding;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Geocoding::Data_manager_parameters parameters;
    parameters.memory_manager = Geocoding::Memory_manager_impl::create();
    parameters.path = fuzz_input_file(data, size);
    parameters.field_indices = { { "Street", 0 }, { "City", 1 }, { "Zip", 2 } };
    parameters.exclude_redundant_relations = size % 2;
    Geocoding::Data_manager_impl manager;
    try {
        manager.initialize(parameters);
    } catch (const std::exception&) {
        return 0;
    }
    try {
        for (std::int32_t i = 0; i < manager.get_relationship_count(); ++i)
            manager.get_relationship(i)->ids(0)->has_items();
        for (std::int32_t i = 0; i < manager.get_reverse_relationship_count(); ++i) {
            std::u16string text;
            manager.get_reverse_relationship(i)->get_text(0, 0, text);
        }
        for (std::int32_t i = 0; i < manager.get_geometry_storage_count(); ++i)
            if (manager.get_geometry_storage(i)->geometry_count() > 0)
                manager.get_geometry_storage(i)->read_geometry(0);
        manager.get_extent();
    } catch (const std::exception&) {
        // The parts' own failures for data that disagrees with itself.
    }
    return 0;
}
