#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst {

// Least costs between stops: rows are origins, columns destinations. A cell
// at the largest finite double means that there is no path.
template <typename T>
class Matrix
{
public:
    Matrix(std::int32_t rows, std::int32_t columns, T default_value)
        : rows_(rows)
        , columns_(columns)
        , default_value_(default_value)
    { }
    virtual ~Matrix() = default;

    virtual const T& get(std::int32_t row, std::int32_t column) const = 0;
    virtual void set(std::int32_t row, std::int32_t column, T value) = 0;

    std::int32_t rows() const noexcept { return rows_; }
    std::int32_t columns() const noexcept { return columns_; }
    // What a sparse matrix reports for a cell it does not hold.
    const T& default_value() const noexcept { return default_value_; }

protected:
    // Concrete matrices copy; a base never slices.
    Matrix(const Matrix&) = default;
    Matrix& operator=(const Matrix&) = default;

private:
    std::int32_t rows_;
    std::int32_t columns_;
    T default_value_;
};

} // namespace Vexa_runtimecore::Network_analyst
