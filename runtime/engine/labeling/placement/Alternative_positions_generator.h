#pragma once

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Labeling {

// The positions a blocked label tries after its preferred one, in order:
// stands on the first candidate when made, `next` moves on.
class Alternative_positions_generator
{
public:
    virtual ~Alternative_positions_generator() = default;
    // False when there is no further candidate.
    virtual bool next() = 0;
    virtual std::int32_t kind() const = 0;
    // Along the line, for the Along kinds; 0 for the rest.
    virtual double fraction() const = 0;
};

// The generator for a label whose current kind is `kind`; null for kinds
// without alternatives (centred and angled point kinds, polygon kinds).
std::unique_ptr<Alternative_positions_generator> make_alternatives(std::int32_t kind);

} // namespace Vexa_runtimecore::Labeling
