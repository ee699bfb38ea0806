#pragma once

#include "network_analyst/index/File_section.h"

#include <array>

namespace Vexa_runtimecore::Geodatabase {

// The sixteen sections of a network's five index data files, numbered as the
// files lay them out: 0-1 adjacencies, 2-4 weight values, 5-7 historical
// traffic, 8-9 edge chains, 10-15 source data.
struct Network_index_sections
{
    static constexpr int count = 16;
    std::array<File_section, count> sections;

    File_section& operator[](int section) { return sections[section]; }
    const File_section& operator[](int section) const { return sections[section]; }
    void close() noexcept
    {
        for (File_section& section : sections)
            section.close();
    }
};

} // namespace Vexa_runtimecore::Geodatabase
