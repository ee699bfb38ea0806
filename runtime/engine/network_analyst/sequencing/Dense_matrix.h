/*
 * Keeps all cells in one vector, with the row and column mapped to a single offset. Cells that
 * were never set read as the fill value.
 */
#pragma once

#include "network_analyst/sequencing/Matrix.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// Every cell stored, row after row. Callers keep rows and columns in range.
template <typename T>
class Dense_matrix final : public Matrix<T>
{
public:
    Dense_matrix(std::int32_t rows, std::int32_t columns, T fill)
        : Matrix<T>(rows, columns, fill)
        , values_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), fill)
    { }

    // The reference points into the storage, so a later set on the same cell changes what it
    // shows.
    const T& get(std::int32_t row, std::int32_t column) const override { return values_[index(row, column)]; }
    void set(std::int32_t row, std::int32_t column, T value) override { values_[index(row, column)] = value; }

private:
    std::size_t index(std::int32_t row, std::int32_t column) const noexcept
    {
        // Widened before multiplying, so large matrices do not overflow 32 bits. With 3 columns,
        // row 2 and column 1 give 7.
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(this->columns())
            + static_cast<std::size_t>(column);
    }

    std::vector<T> values_;
};

} // namespace Vexa_runtimecore::Network_analyst
