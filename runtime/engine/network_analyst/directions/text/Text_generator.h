#pragma once

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

struct Token_context;

// The policy tags of sequences and tokens: what an empty text reports.
// Allow_empty succeeds with it (an optional run), Restrict_empty fails
// (a required run, which empties the sequence around it).
struct Allow_empty
{
};
struct Restrict_empty
{
};

// One node of the tree that writes a directions text from a template.
// Nodes are shared between trees and the parser's cache, and do not change
// after construction (the measuring tokens' working value aside).
class Text_generator
{
public:
    enum Kind : std::int32_t { constant = 0, sequence = 1, token = 2 };

    virtual ~Text_generator() = default;

    // Replaces out with the text for the context; false when the text is
    // missing and the run around it should be dropped.
    virtual bool generate(Token_context& context, std::string& out) = 0;
    // Only tokens (kind 2) take part in a sequence's empty-part rule.
    virtual std::int32_t kind() const = 0;
};

} // namespace Vexa_runtimecore::Network_analyst
