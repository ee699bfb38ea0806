/*
 * Allocates, fills and frees horizon arrays as one block of records, each pointing at its own
 * buffer of points. The count in record 0 tells the free routine how many buffers to release, so
 * it must stay as allocation set it.
 */
#include "projection/projecting/pe_horizon.h"

#include "projection/core/pe_memory.h"

#include <cstring>

pe_horizon* pe_horizon_array_new(int count)
{
    if (count <= 0)
        return nullptr;
    auto* array = static_cast<pe_horizon*>(pe_allocate(sizeof(pe_horizon) * static_cast<std::size_t>(count)));
    if (array == nullptr)
        return nullptr;
    // Edge flags too: clipping code reads them from records whose producer
    // set none.
    std::memset(array, 0, sizeof(pe_horizon) * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        array[i].count = count;
    return array;
}

void pe_horizon_array_free(pe_horizon* array)
{
    if (array == nullptr)
        return;
    for (int i = 0; i < array[0].count; ++i)
        pe_deallocate(array[i].points);
    pe_deallocate(array);
}

bool pe_horizon_set_points(pe_horizon* record, int npoints)
{
    // The old points are dropped first, so a record can be resized but its coordinates are lost.
    pe_deallocate(record->points);
    record->points = static_cast<double*>(pe_allocate(sizeof(double) * 2 * static_cast<std::size_t>(npoints)));
    record->npoints = record->points != nullptr ? npoints : 0;
    return record->points != nullptr;
}
