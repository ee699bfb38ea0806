#include "geocoding/common/wide_number_text.h"

#include "common/text/c_locale.h"
#include "geocoding/common/text_fold.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

namespace Vexa_runtimecore::Geocoding {

namespace {

// The text after its leading white space, narrowed up to the first unit beyond
// ASCII (no number continues past one, so the C library reads the same
// prefix), zero-terminated: in a small buffer when it fits, else on the heap.
class Ascii_prefix
{
public:
    explicit Ascii_prefix(std::u16string_view text)
    {
        std::size_t start = 0;
        while (start < text.size() && is_space_unit(text[start]))
            ++start;
        std::size_t end = start;
        while (end < text.size() && text[end] != 0 && text[end] < 128)
            ++end;
        char* out = end - start < sizeof small_ ? small_ : (large_.resize(end - start), large_.data());
        for (std::size_t i = start; i < end; ++i)
            *out++ = static_cast<char>(text[i]);
        *out = 0;
        text_ = end - start < sizeof small_ ? small_ : large_.c_str();
    }
    Ascii_prefix(const Ascii_prefix&) = delete;
    Ascii_prefix& operator=(const Ascii_prefix&) = delete;

    const char* c_str() const { return text_; }

private:
    char small_[64];
    std::string large_;
    const char* text_ = nullptr;
};

} // namespace

double wide_text_to_double(std::u16string_view text)
{
    const Ascii_prefix narrow(text);
    char* end = nullptr;
    errno = 0;
    const double value = strtod_l(narrow.c_str(), &end, Common::c_locale());
    if (end == narrow.c_str())
        throw std::invalid_argument("invalid stod argument");
    if (errno == ERANGE)
        throw std::out_of_range("stod argument out of range");
    return value;
}

std::int32_t wide_text_to_int(std::u16string_view text)
{
    const Ascii_prefix narrow(text);
    char* end = nullptr;
    errno = 0;
    const long value = strtol_l(narrow.c_str(), &end, 10, Common::c_locale());
    if (end == narrow.c_str())
        throw std::invalid_argument("invalid stol argument");
    // The range is the 32-bit one of the platform the format was made on, not
    // this platform's 64-bit long.
    if (errno == ERANGE || value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        throw std::out_of_range("stol argument out of range");
    return static_cast<std::int32_t>(value);
}

} // namespace Vexa_runtimecore::Geocoding
