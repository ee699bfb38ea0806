/*
 * Walks the projection engine's code ranges for one object type, either summing their sizes or
 * collecting the name of each code. Both walks add to what the caller passes in.
 */
#include "geodatabase/sql/builtin_systems.h"

#include "projection/database/pe_code_ranges.h"
#include "projection/database/pe_factory.h"

#include <cstring>

namespace Vexa_runtimecore::Geodatabase {

void count_builtin_systems(int object_type, std::int64_t& count)
{
    int range_count = 0;
    const pe_code_range* ranges = pe_code_ranges_of(object_type, &range_count);
    // Ranges include both ends, so 10 to 14 counts 5 codes.
    for (int i = 0; i < range_count; ++i)
        count += ranges[i].high - ranges[i].low + 1;
}

void list_builtin_systems(int object_type, std::vector<Builtin_system_entry>& entries)
{
    int range_count = 0;
    const pe_code_range* ranges = pe_code_ranges_of(object_type, &range_count);
    pe_factory_record record;
    for (int i = 0; i < range_count; ++i) {
        for (int code = ranges[i].low; code <= ranges[i].high; ++code) {
            // Codes the engine does not find or leaves unnamed are skipped, so the list can be
            // shorter than the count.
            if (pe_factory_find_by_code(object_type, code, &record) == 0 || record.name[0] == '\0')
                continue;
            // Stops at 768 bytes even if no terminator comes before that.
            const std::size_t length = strnlen(record.name, builtin_text_capacity);
            entries.push_back({ object_type, code, std::string(record.name, length) });
        }
    }
}

bool compare_builtin_codes(const Builtin_system_entry& a, const Builtin_system_entry& b)
{
    return a.code < b.code;
}

} // namespace Vexa_runtimecore::Geodatabase
