#pragma once

// A growable array of fixed-size elements in one buffer, all memory through
// the engine's allocation hooks. Database tables are made of these.

struct pe_item_array
{
    int element_size;
    int capacity;
    int growth;
    int count;
    unsigned char* items;
};

using pe_item_compare = int (*)(const void* key, const void* element);

// Null for an element size of 0 or failed memory; a capacity of 0 allocates
// no buffer yet.
pe_item_array* pe_item_array_create(int element_size, int capacity, int growth);
void pe_item_array_free(pe_item_array* array);
int pe_item_array_count(const pe_item_array* array);
// Capacity + growth, the elements copied and one free element left at index.
int pe_item_array_grow(pe_item_array* array, int index);
int pe_item_array_append(pe_item_array* array, const void* element);
// Null outside 0..count-1.
void* pe_item_array_at(const pe_item_array* array, int index);
int pe_item_array_remove_at(pe_item_array* array, int index);
int pe_item_array_remove(pe_item_array* array, const void* element);
// Into sorted order: the first element not below the key is overwritten
// when equal, else the element goes before it (or last).
int pe_item_array_insert_sorted(pe_item_array* array, const void* key, const void* element, pe_item_compare compare);
// Binary (sorted by the comparison) or linear search; null when not found.
void* pe_item_array_find(const pe_item_array* array, const void* key, bool binary, pe_item_compare compare);
// The comparison takes two elements; only with two or more elements.
int pe_item_array_sort(pe_item_array* array, int (*compare)(const void*, const void*));
