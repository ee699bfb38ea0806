#pragma once

#include "geometry/base/Vertex_description.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

// Holds exactly one reference to a description and releases it when it goes.
class Description_reference
{
public:
    // Takes over a reference the caller already holds (the registry's answer).
    explicit Description_reference(const Vertex_description* adopted) noexcept
        : d_(adopted)
    { }
    Description_reference(const Description_reference&) = delete;
    Description_reference& operator=(const Description_reference&) = delete;
    ~Description_reference()
    {
        if (d_)
            d_->release();
    }

    const Vertex_description* get() const noexcept { return d_; }
    const Vertex_description* operator->() const noexcept { return d_; }

    // Takes over an adopted reference, dropping the current one.
    void reset(const Vertex_description* adopted) noexcept
    {
        const Vertex_description* old = std::exchange(d_, adopted);
        if (old)
            old->release();
    }
    // Shares d: one reference added.
    void share(const Vertex_description* d) noexcept
    {
        d->add_reference();
        reset(d);
    }
    void swap(Description_reference& other) noexcept { std::swap(d_, other.d_); }

private:
    const Vertex_description* d_;
};

} // namespace Vexa_runtimecore::Geometry
