/*
 * Storage changes hands only in reserve, which copies the pairs to the new block before freeing
 * the old one, so a push or assign that fails leaves content and size as they were.
 */
#include "projection/projections/pe_point_buffer.h"

#include "projection/core/pe_memory.h"

#include <climits>
#include <cstring>

Pe_point_buffer::~Pe_point_buffer()
{
    pe_deallocate(data_);
}

bool Pe_point_buffer::reserve(int n)
{
    if (n <= capacity_)
        return true;
    // Coordinates are indexed up to 2n − 1 in int, which bounds n.
    if (n > INT_MAX / 2)
        return false;
    auto* grown = static_cast<double*>(pe_allocate(sizeof(double) * 2 * static_cast<unsigned>(n)));
    if (grown == nullptr)
        return false;
    if (size_ > 0)
        std::memcpy(grown, data_, sizeof(double) * 2 * static_cast<unsigned>(size_));
    pe_deallocate(data_);
    data_ = grown;
    capacity_ = n;
    return true;
}

bool Pe_point_buffer::push(double x, double y)
{
    if (size_ == capacity_) {
        // From empty the capacity runs 16, 32, 64; the first test keeps the doubling within int.
        if (capacity_ > INT_MAX / 4 || !reserve(capacity_ > 0 ? 2 * capacity_ : 16))
            return false;
    }
    data_[2 * size_] = x;
    data_[2 * size_ + 1] = y;
    ++size_;
    return true;
}

void Pe_point_buffer::remove(int i)
{
    // Needs 0 <= i < size_.
    std::memmove(data_ + 2 * i, data_ + 2 * (i + 1), sizeof(double) * 2 * static_cast<unsigned>(size_ - i - 1));
    --size_;
}

bool Pe_point_buffer::assign(const Pe_point_buffer& other)
{
    if (!reserve(other.size_))
        return false;
    if (other.size_ > 0)
        std::memcpy(data_, other.data_, sizeof(double) * 2 * static_cast<unsigned>(other.size_));
    size_ = other.size_;
    return true;
}
