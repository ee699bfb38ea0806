#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// The caller integers that the topology algorithms hang on the records of
// one kind (vertices, paths, half-edges, ...): each index made is a column
// of values by record index, -1 where none was written. Plain vectors, so a
// read is one look-up in the column: the sweeps and the graph build read
// and write these in their innermost loops.
class User_index_table
{
public:
    // A new column, in the place of a removed one when there is one.
    int create()
    {
        for (std::size_t i = 0; i < columns_.size(); ++i)
            if (!columns_[i].used) {
                columns_[i].used = true;
                return int(i);
            }
        columns_.push_back(Column { true, {} });
        return int(columns_.size()) - 1;
    }

    void remove(int index)
    {
        Column& column = columns_[std::size_t(index)];
        column.used = false;
        column.values = {};
    }

    void clear() { columns_.clear(); }

    // The columns made so far, removed ones included.
    int count() const { return int(columns_.size()); }
    bool exists(int index) const { return columns_[std::size_t(index)].used; }

    int read(int index, int key) const
    {
        const std::vector<std::int32_t>& values = columns_[std::size_t(index)].values;
        return std::size_t(key) < values.size() ? values[std::size_t(key)] : -1;
    }

    // A column's values by record index, -1 beyond them as read() gives it.
    // A sweep that reads one column in its inner loop while writing others
    // keeps these: a write elsewhere never moves them, but the compiler
    // reloads them through the table after every store it cannot see past.
    const std::vector<std::int32_t>& values(int index) const { return columns_[std::size_t(index)].values; }

    // The column's values, made to hold at least `size` records first: a
    // build that writes a value for every record it makes writes them
    // through this, with no growth check per value.
    std::int32_t* sized_values(int index, int size)
    {
        std::vector<std::int32_t>& values = columns_[std::size_t(index)].values;
        if (values.size() < std::size_t(size))
            values.resize(std::size_t(size), -1);
        return values.data();
    }

    // Columns grow as they are written, doubling up to `bound` (the record
    // pool's capacity) rather than taking the bound at once: a table of a
    // few records on a pool of thousands stays small.
    void write(int index, int key, int value, int bound)
    {
        std::vector<std::int32_t>& values = columns_[std::size_t(index)].values;
        const int size = int(values.size());
        if (key >= size)
            values.resize(std::size_t(std::max(key + 1, std::min(bound, 2 * size + 64))), -1);
        values[std::size_t(key)] = value;
    }

private:
    struct Column
    {
        bool used;
        std::vector<std::int32_t> values;
    };
    std::vector<Column> columns_;
};

} // namespace Vexa_runtimecore::Geometry
