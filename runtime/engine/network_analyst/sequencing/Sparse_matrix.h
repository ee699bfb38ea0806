/*
 * Keeps a hash map of rows, each a hash map of columns, so memory follows the cells set and not
 * the size of the matrix.
 */
#pragma once

#include "network_analyst/sequencing/Matrix.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace Vexa_runtimecore::Network_analyst {

// Only the cells set, by row and then column; the others read as the
// default value.
template <typename T>
class Sparse_matrix final : public Matrix<T>
{
public:
    Sparse_matrix(std::int32_t rows, std::int32_t columns, T default_value)
        : Matrix<T>(rows, columns, default_value)
    { }

    const T& get(std::int32_t row, std::int32_t column) const override
    {
        // find inserts nothing, so reading an unset cell creates no row.
        const auto r = cells_.find(row);
        if (r == cells_.end())
            return this->default_value();
        const auto c = r->second.find(column);
        return c == r->second.end() ? this->default_value() : c->second;
    }
    // The row is made on first use, and setting a cell again overwrites it.
    void set(std::int32_t row, std::int32_t column, T value) override { cells_[row][column] = value; }
    void reserve_rows(std::size_t rows) { cells_.reserve(rows); }

private:
    std::unordered_map<std::int32_t, std::unordered_map<std::int32_t, T>> cells_;
};

} // namespace Vexa_runtimecore::Network_analyst
