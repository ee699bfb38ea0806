// Fuzz entry: any text read as a sync replica document, else as a sync
// dataset document. The read either succeeds or fails with one of the
// engine's own exceptions; what was read writes, and when its names are
// plain (no period or quote, which reading reduces) reads back to the same
// document.

#include "item_xml_round_trip.h"

#include "common/errors/Exception.h"
#include "geodatabase/definitions/Sync_replica_definition.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using item_xml_fuzz::read_into;
using item_xml_fuzz::written;

bool plain(const std::string& name)
{
    return name.find_first_of(".\"'") == std::string::npos;
}

bool plain_names(const Gdb::Sync_replica_definition& replica)
{
    if (!plain(replica.name()))
        return false;
    for (const Gdb::Sync_dataset_definition& dataset : replica.dataset_list())
        if (!plain(dataset.name()))
            return false;
    return true;
}

template <typename Definition>
void check_round_trip(const Definition& definition)
{
    const std::string first = written(definition);
    Definition again;
    if (!read_into(again, first) || written(again) != first)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string document(reinterpret_cast<const char*>(data), size);
    Gdb::Sync_replica_definition replica;
    if (read_into(replica, document)) {
        if (plain_names(replica))
            check_round_trip(replica);
        return 0;
    }
    Gdb::Sync_dataset_definition dataset;
    if (read_into(dataset, document) && plain(dataset.name()))
        check_round_trip(dataset);
    return 0;
}
