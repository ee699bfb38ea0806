#pragma once

#include <cstdint>
#include <exception>

namespace Vexa_runtimecore::Labeling {

// A label expression or where clause that breaks its grammar. Only the code
// says what went wrong; the parsers list their codes.
class Parsing_exception : public std::exception
{
public:
    explicit Parsing_exception(std::int32_t code)
        : code_(code)
    { }
    std::int32_t code() const noexcept { return code_; }
    const char* what() const noexcept override { return "Parsing exception"; }

private:
    std::int32_t code_;
};

} // namespace Vexa_runtimecore::Labeling
