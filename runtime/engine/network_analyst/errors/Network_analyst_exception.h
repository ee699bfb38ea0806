#pragma once

#include "common/errors/Exception.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The one failure of the route solvers that a caller is meant to understand:
// the broad outcome (type), an optional text of the thrower and the problems
// found, each naming the positions of the caller's inputs at fault. The code
// and the text derive from the type or, when there are problems, from the
// first problem alone. The base's message stays empty.
class Network_analyst_exception : public Common::Exception
{
public:
    struct Problem
    {
        std::int32_t kind;
        std::vector<std::int32_t> indices;
    };

    explicit Network_analyst_exception(std::int32_t type);
    Network_analyst_exception(std::int32_t type, std::string message);
    Network_analyst_exception(std::int32_t type, std::vector<Problem> problems);
    Network_analyst_exception(std::int32_t type, std::string message, std::vector<Problem> problems);

    const char* what() const noexcept override;
    int code() const noexcept override;

    std::int32_t type() const noexcept { return type_; }
    const std::string& analyst_message() const noexcept { return message_; }
    const std::vector<Problem>& problems() const noexcept { return problems_; }

    // The code of an error type (5001-5005, 5002 for any other) and of a
    // problem kind (5006-5033, 5002 for a kind without a code of its own).
    static int code_of_type(std::int32_t type) noexcept;
    static int code_of_kind(std::int32_t kind) noexcept;
    // The text of a code; "" outside 5001-5033.
    static const char* text_of_code(int code) noexcept;

private:
    std::int32_t type_;
    std::string message_;
    std::vector<Problem> problems_;
};

} // namespace Vexa_runtimecore::Network_analyst
