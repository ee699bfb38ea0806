#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Point;

// One typed per-vertex array of a multi-vertex geometry: the interface generic
// geometry code uses, every value passed as a double and converted to the
// stream's element type. Sizes and indices count elements, not vertices. A
// valid_size names how many leading elements hold data (negative: all); the
// elements behind it are spare room that inserts may use.
class Attribute_stream_base : public std::enable_shared_from_this<Attribute_stream_base>
{
public:
    Attribute_stream_base(const Attribute_stream_base&) = delete;
    Attribute_stream_base& operator=(const Attribute_stream_base&) = delete;
    virtual ~Attribute_stream_base() = default;

    virtual int get_size() const = 0;
    // The element type as a Persistence code.
    virtual int get_persistence() const = 0;
    // Added elements are not initialised.
    virtual void resize(int new_size) = 0;
    virtual void resize(int new_size, double default_value) = 0;
    // Added elements are not initialised, and no spare capacity is kept
    // behind them: for an owner that keeps its own spare room.
    virtual void resize_exact(int new_size) = 0;
    // Rounded up to whole blocks; nothing happens when that is the size.
    virtual void resize_rounded(int new_size) = 0;
    virtual void resize_rounded(int new_size, double default_value) = 0;
    // No range checks.
    virtual double read_as_dbl(int index) const = 0;
    virtual void write_as_dbl(int index, double value) = 0;
    // Folds elements [start, min(end, size)) into seed.
    virtual int calculate_hash(int seed, int start, int end) const = 0;
    virtual std::shared_ptr<Attribute_stream_base> clone() const = 0;
    // The first min(max_size, size) elements.
    virtual std::shared_ptr<Attribute_stream_base> restricted_clone(int max_size) const = 0;
    // False for another element type or a stream shorter than end.
    virtual bool equals(const Attribute_stream_base& other, int start, int end, double tolerance) const = 0;
    virtual bool equals(const Attribute_stream_base& other, int start, int end) const = 0;
    virtual void insert_range(int start, double value, int count, int valid_size) = 0;
    // Reversed (forward false) copies groups of stride elements in reverse
    // order, each group's elements in their own order.
    virtual void insert_range(
        int start, const Attribute_stream_base& src, int src_start, int count, bool forward, int stride, int valid_size)
        = 0;
    // The components of semantics of point (its defaults where it lacks them).
    virtual void insert_attributes(int start, const Point& point, int semantics, int valid_size) = 0;
    virtual void erase_range(int index, int count, int valid_size) = 0;
    virtual void reverse_range(int start, int count, int stride) = 0;
    // Grows the stream when it is shorter than start + count.
    virtual void write_range(
        int start, int count, const Attribute_stream_base& src, int src_start, bool forward, int stride)
        = 0;
    virtual int estimate_memory_size() const = 0;

    // The stream a geometry makes for one semantics: vertex_count vertices of
    // its default value in its persistence.
    static std::shared_ptr<Attribute_stream_base> create_default_stream(int semantics, int vertex_count);

protected:
    Attribute_stream_base() = default;
};

std::shared_ptr<Attribute_stream_base> create_int8_stream();
std::shared_ptr<Attribute_stream_base> create_int8_stream(int count);
std::shared_ptr<Attribute_stream_base> create_int8_stream(int count, signed char value);
std::shared_ptr<Attribute_stream_base> create_int32_stream(int count);
std::shared_ptr<Attribute_stream_base> create_int32_stream(int count, int value);
std::shared_ptr<Attribute_stream_base> create_dbl_stream(int count);
std::shared_ptr<Attribute_stream_base> create_dbl_stream(int count, double value);

} // namespace Vexa_runtimecore::Geometry
