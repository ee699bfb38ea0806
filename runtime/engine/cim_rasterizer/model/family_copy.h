#pragma once

#include <memory>
#include <stdexcept>

// The copy rules every model family (layers, patterns, markers) shares.
namespace Vexa_runtimecore::Cim_rasterizer {

// A fresh object of the source's class with the source's values.
template <typename T>
std::unique_ptr<T> clone_of(const T& source)
{
    std::unique_ptr<T> copy = source.new_instance();
    source.copy_to(*copy);
    return copy;
}

// The same for a shared holder: make_shared puts the object and its count in
// one allocation, where a clone handed to a shared pointer takes two.
template <typename T>
std::shared_ptr<T> shared_clone_of_kind(const T& source)
{
    std::shared_ptr<T> copy = source.new_shared_instance();
    source.copy_to(*copy);
    return copy;
}

// The target of a copy seen as `Kind`; throws std::invalid_argument with
// `message`, before anything is copied, when it is of another kind.
template <typename Kind, typename Base>
Kind& target_of_kind(Base& target, int target_kind, int own_kind, const char* message)
{
    if (target_kind != own_kind)
        throw std::invalid_argument(message);
    return static_cast<Kind&>(target);
}

// A clone in a shared pointer, null for null.
template <typename T>
std::shared_ptr<T> shared_clone(const std::shared_ptr<T>& source)
{
    return source ? source->clone_shared() : nullptr;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
