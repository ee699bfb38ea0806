#include "geocoding/common/Charset.h"

#include <algorithm>
#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

Charset::Charset(std::u16string_view text, bool literal)
{
    if (!literal && !text.empty() && text[0] == u'^') {
        negated_ = true;
        text.remove_prefix(1);
    }
    // A "-" is a range mark except as the first unit of the set text: alone
    // it is the set of "-", and before more units it stands for itself too,
    // since a range needs a left end.
    const auto is_mark = [&](std::size_t i) { return !literal && text[i] == u'-' && i > 0; };
    std::uint32_t low = 0xFFFF;
    std::uint32_t high = 0;
    bool counted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (is_mark(i)) {
            if (i >= 3 && text[i - 2] == u'-')
                throw std::invalid_argument("Invalid characters range [a-d-z]");
            continue;
        }
        low = std::min<std::uint32_t>(low, text[i]);
        high = std::max<std::uint32_t>(high, text[i]);
        counted = true;
    }
    if (!counted)
        throw std::invalid_argument("Invalid parameters");
    first_ = static_cast<char16_t>(low);
    span_ = high - low;
    bits_.assign(span_ / 8 + 1, 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!is_mark(i)) {
            set(text[i]);
            continue;
        }
        const std::uint32_t x = text[i - 1];
        const std::uint32_t y = i + 1 < text.size() ? text[i + 1] : 0;
        if (x > y)
            // spelled as published; do not correct
            throw std::invalid_argument("beginning of the characters range should not be greater then the end");
        for (std::uint32_t c = x; c < y; ++c)
            set(c);
    }
}

void Charset::set(std::uint32_t c)
{
    // A range between marks may name units outside the counted bounds;
    // those stay outside the set instead of outside the allocation.
    if (c < first_ || c - first_ > span_)
        return;
    const std::uint32_t offset = c - first_;
    bits_[offset / 8] |= static_cast<std::uint8_t>(1u << (offset % 8));
}

} // namespace Vexa_runtimecore::Geocoding
