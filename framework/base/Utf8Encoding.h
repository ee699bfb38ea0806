#pragma once

// UTF-16 to UTF-8 written into a buffer the caller owns, so a parser can be
// handed the bytes in its own buffer with no array made and copied per piece.
// The bytes are those QString::toUtf8 gives: an unpaired surrogate becomes
// '?', as there.

#include <QChar>

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Utf8Encoding {

// The most bytes encode writes for this many UTF-16 units.
constexpr qsizetype maxBytes(qsizetype units)
{
    return 3 * units;
}

// Writes the UTF-8 of units [text, text + length) to out, which has room for
// maxBytes(length), and returns the bytes written. A high surrogate at the
// end has no partner here: callers split texts between pairs.
inline qsizetype encode(const QChar* text, qsizetype length, char* out)
{
    const char16_t* in = reinterpret_cast<const char16_t*>(text);
    const char16_t* const end = in + length;
    unsigned char* to = reinterpret_cast<unsigned char*>(out);
    while (in != end) {
        // Forms are mostly ASCII: many units at a time while they are.
#ifdef __SSE2__
        while (end - in >= 8) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
            const __m128i high = _mm_and_si128(units, _mm_set1_epi16(short(0xFF80)));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(to), _mm_packus_epi16(units, units));
            in += 8;
            to += 8;
        }
#endif
        while (end - in >= 4) {
            std::uint64_t units;
            memcpy(&units, in, sizeof units);
            if (units & 0xFF80FF80FF80FF80u)
                break;
            for (int i = 0; i < 4; ++i)
                to[i] = static_cast<unsigned char>(in[i]);
            in += 4;
            to += 4;
        }
        if (in == end)
            break;
        const char16_t unit = *in++;
        if (unit < 0x80) {
            *to++ = static_cast<unsigned char>(unit);
        } else if (unit < 0x800) {
            *to++ = static_cast<unsigned char>(0xC0 | (unit >> 6));
            *to++ = static_cast<unsigned char>(0x80 | (unit & 0x3F));
        } else if (!QChar::isSurrogate(unit)) {
            *to++ = static_cast<unsigned char>(0xE0 | (unit >> 12));
            *to++ = static_cast<unsigned char>(0x80 | ((unit >> 6) & 0x3F));
            *to++ = static_cast<unsigned char>(0x80 | (unit & 0x3F));
        } else if (QChar::isHighSurrogate(unit) && in != end && QChar::isLowSurrogate(*in)) {
            const char32_t point = QChar::surrogateToUcs4(unit, *in++);
            *to++ = static_cast<unsigned char>(0xF0 | (point >> 18));
            *to++ = static_cast<unsigned char>(0x80 | ((point >> 12) & 0x3F));
            *to++ = static_cast<unsigned char>(0x80 | ((point >> 6) & 0x3F));
            *to++ = static_cast<unsigned char>(0x80 | (point & 0x3F));
        } else {
            *to++ = '?'; // the unit after an unpaired high surrogate is encoded on its own
        }
    }
    return to - reinterpret_cast<unsigned char*>(out);
}

} // namespace Utf8Encoding
