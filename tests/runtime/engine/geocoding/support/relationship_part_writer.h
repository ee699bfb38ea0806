#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// The bytes of a forward relationship part (".REL", ".WDR", ".STR"): a
// skipped value, the field count and stored field numbers, then the id-list
// storage (key count, list positions, each list's length and coded ids).
// Lists are stored as given: callers write runs and pairs themselves.
std::string write_relationship_part(const std::vector<std::uint32_t>& field_numbers,
    const std::vector<std::vector<std::uint32_t>>& coded_lists, std::uint32_t block_size = 16);

// Ids coded as the locator stores them: runs of three or more consecutive
// ids as 0xFFFFFFFF, first, length; two consecutive ids as a pair; others
// as they are. `ids` must be sorted.
std::vector<std::uint32_t> code_id_list(const std::vector<std::uint32_t>& ids);

// One column of a reverse relationship part.
struct Reverse_column
{
    std::uint32_t field_number = 0;
    std::variant<std::vector<std::uint32_t>, std::vector<std::uint64_t>, std::vector<std::u16string>> values;
};

// The bytes of a reverse relationship part (".REV"): the header with both
// column counts, the types and the byte offsets, then each column's
// compressed storage. `repeated_count` and `type_override` spoil the header
// for tests (negative: written correctly).
std::string write_reverse_relationship_part(std::uint32_t row_count, const std::vector<Reverse_column>& columns,
    std::uint32_t block_size = 16, std::int64_t repeated_count = -1, std::int64_t type_override = -1);
