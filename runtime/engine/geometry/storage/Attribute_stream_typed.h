/*
 * Adapts the double-based virtual stream interface to one element type T, with a single embedded
 * implementation object doing the storage work. Values passed as doubles go through
 * stream_elements::from_double before they are stored. Another stream passed as an argument is
 * first matched by persistence code and then downcast, so both implementations have the same T.
 * Cloning goes out to the concrete Stream's copy constructors, which lead back to the protected
 * ones here.
 */
#pragma once

#include "geometry/base/Vertex_description.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"
#include "geometry/storage/Attribute_stream_base.h"
#include "geometry/storage/Attribute_stream_impl.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

// The part every stream class shares: it holds the implementation object,
// converts doubles to T, and meets streams of its own element type at the
// implementation. Stream is the concrete class, which clones make.
template <typename T, typename Stream>
class Attribute_stream_typed : public Attribute_stream_base
{
public:
    int get_size() const override { return impl_.size(); }
    int get_persistence() const override { return stream_elements::persistence<T>(); }
    void resize(int new_size) override { impl_.resize(new_size); }
    void resize(int new_size, double default_value) override
    {
        // The default is converted once, before the resize. For bytes 257.9 truncates to 257 and
        // keeps its low byte, 1; for 32-bit integers NaN becomes the most negative value.
        impl_.resize(new_size, stream_elements::from_double<T>(default_value));
    }
    void resize_exact(int new_size) override { impl_.resize_exact(new_size); }
    void resize_rounded(int new_size) override
    {
        // The rounded size is what gets compared, so a request that rounds to the current size
        // leaves the storage alone.
        const int n = impl_.rounded(new_size);
        if (n != get_size())
            impl_.resize(n);
    }
    void resize_rounded(int new_size, double default_value) override
    {
        const int n = impl_.rounded(new_size);
        if (n != get_size())
            impl_.resize(n, stream_elements::from_double<T>(default_value));
    }
    // Not exact for every 64-bit integer: 9007199254740993 (2^53 + 1) reads as 9007199254740992,
    // so copying such values through doubles can change them.
    double read_as_dbl(int index) const override { return double(impl_.read(index)); }
    void write_as_dbl(int index, double value) override { impl_.write(index, stream_elements::from_double<T>(value)); }
    int calculate_hash(int seed, int start, int end) const override { return impl_.calculate_hash(seed, start, end); }
    std::shared_ptr<Attribute_stream_base> clone() const override
    {
        // The downcast holds because Stream is the class deriving from this instantiation;
        // make_shared then needs its copy constructor to be public.
        return std::make_shared<Stream>(static_cast<const Stream&>(*this));
    }
    std::shared_ptr<Attribute_stream_base> restricted_clone(int max_size) const override
    {
        return std::make_shared<Stream>(static_cast<const Stream&>(*this), max_size);
    }
    bool equals(const Attribute_stream_base& other, int start, int end, double tolerance) const override
    {
        const auto* same = same_type(other);
        // A stream of another element type compares unequal rather than throwing, and the short
        // circuit keeps the null pointer from being dereferenced.
        return same && impl_.equals(*same, start, end, tolerance);
    }
    bool equals(const Attribute_stream_base& other, int start, int end) const override
    {
        const auto* same = same_type(other);
        return same && impl_.equals(*same, start, end);
    }
    void insert_range(int start, double value, int count, int valid_size) override
    {
        impl_.insert_value(start, stream_elements::from_double<T>(value), count, valid_size);
    }
    void insert_range(int start, const Attribute_stream_base& src, int src_start, int count, bool forward, int stride,
        int valid_size) override
    {
        // A source of another element type throws while the arguments are evaluated, before this
        // stream has changed.
        impl_.insert_range(start, checked_same_type(src), src_start, count, forward, stride, valid_size);
    }
    void insert_attributes(int start, const Point& point, int semantics, int valid_size) override
    {
        // Tested first, so an empty point throws with the stream untouched.
        if (point.is_empty())
            throw_empty_geometry();
        // Room for three components, so get_component_count must not exceed 3 for any semantics
        // passed here; slots past the count stay unset.
        T values[3];
        const int components = Vertex_description::get_component_count(semantics);
        for (int c = 0; c < components; ++c)
            values[c] = stream_elements::from_double<T>(point.get_attribute_as_dbl(semantics, c));
        impl_.insert_values(start, values, components, valid_size);
    }
    void erase_range(int index, int count, int valid_size) override { impl_.erase_range(index, count, valid_size); }
    void reverse_range(int start, int count, int stride) override { impl_.reverse_range(start, count, stride); }
    void write_range(
        int start, int count, const Attribute_stream_base& src, int src_start, bool forward, int stride) override
    {
        impl_.write_range(start, count, checked_same_type(src), src_start, forward, stride);
    }
    // The size of the concrete class is passed down because impl_ lies inside that object and
    // cannot know its full extent.
    int estimate_memory_size() const override { return impl_.estimate_memory_size(int(sizeof(Stream))); }

    // Typed access without virtual dispatch or range checks.
    T read(int index) const noexcept { return impl_.read(index); }
    void write(int index, T value) noexcept { impl_.write(index, value); }
    void add(T value) { impl_.array().push_back(value); }
    const Block_array<T>& get_block_array() const noexcept { return impl_.array(); }

protected:
    Attribute_stream_typed(int count)
        : impl_(count)
    { }
    Attribute_stream_typed(int count, T value)
        : impl_(count, value)
    { }
    // Only the elements are copied, through the array's own clone; the base subobject is
    // default-constructed rather than copied from other.
    Attribute_stream_typed(const Attribute_stream_typed& other)
        : Attribute_stream_base()
        , impl_(other.impl_.array().clone())
    { }
    Attribute_stream_typed(const Attribute_stream_typed& other, int max_size)
        : impl_(other.impl_.array().clone_first(max_size))
    { }

    Attribute_stream_impl<T>& impl() noexcept { return impl_; }
    const Attribute_stream_impl<T>& impl() const noexcept { return impl_; }

private:
    const Attribute_stream_impl<T>* same_type(const Attribute_stream_base& other) const
    {
        // The persistence code stands in for a run-time type check, so the cast below relies on
        // one stream class per code. A second class with the same T would pass this test and be
        // cast to the wrong type.
        if (other.get_persistence() != get_persistence())
            return nullptr;
        return &static_cast<const Attribute_stream_typed&>(other).impl_;
    }
    // For operations that copy elements, where a mismatch must be an error; the equality tests use
    // same_type directly and treat it as a plain false.
    const Attribute_stream_impl<T>& checked_same_type(const Attribute_stream_base& other) const
    {
        const auto* same = same_type(other);
        if (!same)
            throw_invalid_argument();
        return *same;
    }

    // In the stream's own object, so that a stream is one allocation (with
    // make_shared, one with its control block) and its elements one more.
    Attribute_stream_impl<T> impl_;
};

} // namespace Vexa_runtimecore::Geometry
