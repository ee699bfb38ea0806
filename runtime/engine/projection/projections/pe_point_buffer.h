#pragma once

// A growable array of (x, y) pairs in the engine's own memory. Growing
// reports failure instead of throwing, so a builder can give null when
// memory is short; the memory is released on every way out.
class Pe_point_buffer
{
public:
    Pe_point_buffer() = default;
    ~Pe_point_buffer();
    Pe_point_buffer(const Pe_point_buffer&) = delete;
    Pe_point_buffer& operator=(const Pe_point_buffer&) = delete;

    // Room for at least n points; false when memory is short.
    bool reserve(int n);
    // Appends a point, growing by doubling; false when memory is short.
    bool push(double x, double y);
    // Removes point i, keeping the order of the others.
    void remove(int i);
    // Replaces the content with a copy of other's; false when memory is short.
    bool assign(const Pe_point_buffer& other);

    int size() const { return size_; }
    double* data() { return data_; }
    const double* data() const { return data_; }
    double x(int i) const { return data_[2 * i]; }
    double y(int i) const { return data_[2 * i + 1]; }
    void set(int i, double x, double y)
    {
        data_[2 * i] = x;
        data_[2 * i + 1] = y;
    }

private:
    double* data_ = nullptr;
    int size_ = 0;
    int capacity_ = 0;
};
