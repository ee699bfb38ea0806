#pragma once

// The inverse of the compressed-geometry decoder, for tests and benchmarks:
// coordinates quantised by their multipliers, written as signed base-32
// differences.

#include <QString>

#include <cmath>
#include <cstdint>
#include <vector>

struct Encoded_vertex
{
    double x;
    double y;
    double z;
    double m;
};

inline void append_compressed_number(QString& text, std::int64_t value)
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuv";
    text += value < 0 ? QLatin1Char('-') : QLatin1Char('+');
    std::uint64_t magnitude = value < 0 ? std::uint64_t(-value) : std::uint64_t(value);
    char reversed[16];
    int count = 0;
    do {
        reversed[count++] = digits[magnitude % 32];
        magnitude /= 32;
    } while (magnitude != 0);
    while (count > 0)
        text += QLatin1Char(reversed[--count]);
}

// Plain when neither z nor m is asked for and `versioned` is false;
// otherwise the versioned layout with flags 1 (z), 2 (m) or 3 (both).
inline QString encode_compressed_geometry(const std::vector<Encoded_vertex>& vertices, int xy_multiplier,
    bool versioned, int z_multiplier = 0, int m_multiplier = 0)
{
    const bool has_z = z_multiplier != 0;
    const bool has_m = m_multiplier != 0;
    QString text;
    if (versioned || has_z || has_m) {
        append_compressed_number(text, 0);
        append_compressed_number(text, 1);
        append_compressed_number(text, (has_z ? 1 : 0) | (has_m ? 2 : 0));
    }
    append_compressed_number(text, xy_multiplier);
    auto section = [&](auto coordinate, int multiplier) {
        std::int64_t previous = 0;
        for (const Encoded_vertex& vertex : vertices) {
            const std::int64_t quantised = std::llround(coordinate(vertex) * multiplier);
            append_compressed_number(text, quantised - previous);
            previous = quantised;
        }
    };
    std::int64_t previous_x = 0;
    std::int64_t previous_y = 0;
    for (const Encoded_vertex& vertex : vertices) {
        const std::int64_t x = std::llround(vertex.x * xy_multiplier);
        const std::int64_t y = std::llround(vertex.y * xy_multiplier);
        append_compressed_number(text, x - previous_x);
        append_compressed_number(text, y - previous_y);
        previous_x = x;
        previous_y = y;
    }
    if (has_z) {
        text += QLatin1Char('|');
        append_compressed_number(text, z_multiplier);
        section([](const Encoded_vertex& v) { return v.z; }, z_multiplier);
    }
    if (has_m) {
        text += QLatin1Char('|');
        append_compressed_number(text, m_multiplier);
        section([](const Encoded_vertex& v) { return v.m; }, m_multiplier);
    }
    return text;
}
