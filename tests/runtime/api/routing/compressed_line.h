#pragma once

// Compressed geometry text as a routing service writes it, for the tests'
// replies.

#include <QString>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

inline QString base32(long long value)
{
    const char* digits = "0123456789abcdefghijklmnopqrstuv";
    QString text;
    long long magnitude = std::llabs(value);
    do {
        text.prepend(QLatin1Char(digits[magnitude % 32]));
        magnitude /= 32;
    } while (magnitude > 0);
    return (value < 0 ? QStringLiteral("-") : QStringLiteral("+")) + text;
}

// The plain layout: the multiplier, then the x and y differences.
inline QString compressed_line(const std::vector<std::pair<double, double>>& points, long long multiplier)
{
    QString text = base32(multiplier);
    long long x0 = 0;
    long long y0 = 0;
    for (const auto& [x, y] : points) {
        const long long xi = std::llround(x * double(multiplier));
        const long long yi = std::llround(y * double(multiplier));
        text += base32(xi - x0) + base32(yi - y0);
        x0 = xi;
        y0 = yi;
    }
    return text;
}

