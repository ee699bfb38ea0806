#include "projection/database/pe_item_array.h"

#include "projection/core/pe_memory.h"

#include <cstdlib>
#include <cstring>

namespace {

unsigned char* element(const pe_item_array* array, int index)
{
    return array->items + static_cast<std::size_t>(index) * static_cast<std::size_t>(array->element_size);
}

// Index of the first element that does not compare below the key.
int lower_bound(const pe_item_array* array, const void* key, pe_item_compare compare)
{
    int low = 0;
    int high = array->count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (compare(key, element(array, middle)) > 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

} // namespace

pe_item_array* pe_item_array_create(int element_size, int capacity, int growth)
{
    if (element_size <= 0 || capacity < 0)
        return nullptr;
    auto* array = static_cast<pe_item_array*>(pe_allocate(sizeof(pe_item_array)));
    if (array == nullptr)
        return nullptr;
    array->element_size = element_size;
    array->capacity = 0;
    array->growth = growth > 0 ? growth : 1;
    array->count = 0;
    array->items = nullptr;
    if (capacity > 0) {
        array->items = static_cast<unsigned char*>(
            pe_allocate(static_cast<std::size_t>(capacity) * static_cast<std::size_t>(element_size)));
        if (array->items == nullptr) {
            pe_deallocate(array);
            return nullptr;
        }
        array->capacity = capacity;
    }
    return array;
}

void pe_item_array_free(pe_item_array* array)
{
    if (array == nullptr)
        return;
    pe_deallocate(array->items);
    pe_deallocate(array);
}

int pe_item_array_count(const pe_item_array* array)
{
    return array != nullptr ? array->count : 0;
}

int pe_item_array_grow(pe_item_array* array, int index)
{
    if (array == nullptr || index < 0 || index > array->count)
        return -1;
    const int capacity = array->capacity + array->growth;
    auto* items = static_cast<unsigned char*>(
        pe_allocate(static_cast<std::size_t>(capacity) * static_cast<std::size_t>(array->element_size)));
    if (items == nullptr)
        return -1;
    const std::size_t size = static_cast<std::size_t>(array->element_size);
    if (array->items != nullptr) {
        std::memcpy(items, array->items, static_cast<std::size_t>(index) * size);
        std::memcpy(items + (static_cast<std::size_t>(index) + 1) * size, element(array, index),
            static_cast<std::size_t>(array->count - index) * size);
    }
    pe_deallocate(array->items);
    array->items = items;
    array->capacity = capacity;
    return 0;
}

namespace {

// Room for one element at index, the later ones moved up; the count grows.
int open_gap(pe_item_array* array, int index)
{
    if (array->count == array->capacity) {
        if (pe_item_array_grow(array, index) != 0)
            return -1;
    } else {
        std::memmove(element(array, index + 1), element(array, index),
            static_cast<std::size_t>(array->count - index) * static_cast<std::size_t>(array->element_size));
    }
    ++array->count;
    return 0;
}

} // namespace

int pe_item_array_append(pe_item_array* array, const void* item)
{
    if (array == nullptr || item == nullptr || open_gap(array, array->count) != 0)
        return -1;
    std::memcpy(element(array, array->count - 1), item, static_cast<std::size_t>(array->element_size));
    return 0;
}

void* pe_item_array_at(const pe_item_array* array, int index)
{
    if (array == nullptr || index < 0 || index >= array->count)
        return nullptr;
    return element(array, index);
}

int pe_item_array_remove_at(pe_item_array* array, int index)
{
    if (array == nullptr || index < 0 || index >= array->count)
        return -1;
    std::memmove(element(array, index), element(array, index + 1),
        static_cast<std::size_t>(array->count - index - 1) * static_cast<std::size_t>(array->element_size));
    --array->count;
    return 0;
}

int pe_item_array_remove(pe_item_array* array, const void* item)
{
    if (array == nullptr || item == nullptr || array->count == 0)
        return -1;
    const auto* address = static_cast<const unsigned char*>(item);
    const std::ptrdiff_t offset = address - array->items;
    if (offset < 0 || offset % array->element_size != 0)
        return -1;
    return pe_item_array_remove_at(array, static_cast<int>(offset / array->element_size));
}

int pe_item_array_insert_sorted(pe_item_array* array, const void* key, const void* item, pe_item_compare compare)
{
    if (array == nullptr || key == nullptr || item == nullptr || compare == nullptr)
        return -1;
    const int index = lower_bound(array, key, compare);
    if (index < array->count && compare(key, element(array, index)) == 0) {
        std::memcpy(element(array, index), item, static_cast<std::size_t>(array->element_size));
        return 0;
    }
    if (open_gap(array, index) != 0)
        return -1;
    std::memcpy(element(array, index), item, static_cast<std::size_t>(array->element_size));
    return 0;
}

void* pe_item_array_find(const pe_item_array* array, const void* key, bool binary, pe_item_compare compare)
{
    if (array == nullptr || key == nullptr || compare == nullptr || array->count == 0)
        return nullptr;
    if (binary) {
        const int index = lower_bound(array, key, compare);
        return index < array->count && compare(key, element(array, index)) == 0 ? element(array, index) : nullptr;
    }
    for (int i = 0; i < array->count; ++i)
        if (compare(key, element(array, i)) == 0)
            return element(array, i);
    return nullptr;
}

int pe_item_array_sort(pe_item_array* array, int (*compare)(const void*, const void*))
{
    if (array == nullptr || compare == nullptr)
        return -1;
    if (array->count >= 2)
        std::qsort(array->items, static_cast<std::size_t>(array->count), static_cast<std::size_t>(array->element_size),
            compare);
    return 0;
}
