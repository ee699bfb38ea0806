#pragma once

#include "geometry/containers/Inline_array.h"
#include "geometry/storage/Attribute_stream_base.h"

#include <algorithm>
#include <cstddef>
#include <memory>

namespace Vexa_runtimecore::Geometry {

// The streams of a multi-vertex geometry, one per semantics of its
// description. The first (the position stream, which every geometry with
// vertices has, and often its only one) is held inside the list: a small
// geometry needs no heap block just to point at its streams.
class Stream_list
{
public:
    using Stream = std::shared_ptr<Attribute_stream_base>;

    Stream_list() = default;
    explicit Stream_list(std::size_t count) { resize(count); }
    Stream_list(const Stream_list&) = delete;
    Stream_list& operator=(const Stream_list&) = delete;

    std::size_t size() const noexcept { return std::size_t(items_.size()); }
    std::size_t capacity() const noexcept { return std::size_t(items_.capacity()); }
    bool empty() const noexcept { return items_.size() == 0; }
    void resize(std::size_t count) { items_.resize(int(count)); }
    void clear() noexcept { items_.resize(0); }

    Stream& operator[](std::size_t index) noexcept { return items_[int(index)]; }
    const Stream& operator[](std::size_t index) const noexcept { return items_[int(index)]; }
    const Stream* begin() const noexcept { return items_.data(); }
    const Stream* end() const noexcept { return items_.data() + items_.size(); }

    // Exchanges the streams element by element: the inline first one cannot
    // change hands as a block.
    void swap(Stream_list& other)
    {
        const std::size_t mine = size();
        const std::size_t theirs = other.size();
        const std::size_t both = std::max(mine, theirs);
        resize(both);
        other.resize(both);
        for (std::size_t i = 0; i < both; ++i)
            (*this)[i].swap(other[i]);
        resize(theirs);
        other.resize(mine);
    }

private:
    Inline_array<Stream, 1> items_;
};

} // namespace Vexa_runtimecore::Geometry
