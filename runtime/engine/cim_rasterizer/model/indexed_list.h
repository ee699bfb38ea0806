#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

// The index rules of the model's lists: reading or removing past the end
// throws std::out_of_range with the list's text; inserting past it appends.
namespace Vexa_runtimecore::Cim_rasterizer {

template <typename T>
const T& checked_at(const std::vector<T>& list, std::size_t index, const char* message)
{
    if (index >= list.size())
        throw std::out_of_range(message);
    return list[index];
}

template <typename T>
void checked_erase(std::vector<T>& list, std::size_t index, const char* message)
{
    if (index >= list.size())
        throw std::out_of_range(message);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

template <typename T>
void insert_or_append(std::vector<T>& list, std::size_t index, T value)
{
    if (index < list.size())
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
    else
        list.push_back(std::move(value));
}

} // namespace Vexa_runtimecore::Cim_rasterizer
