#pragma once

#include "geometry/Segment.h"

namespace VexaRuntimeQt {

class Line_impl;

// A straight segment.
class Line : public Segment
{
public:
    // From (0, 0) to (0, 0), without a spatial reference.
    Line();
    explicit Line(Line_impl* impl);
    // Shares the other value's implementation whatever its class.
    explicit Line(const Geometry& other);
    explicit Line(Geometry&& other) noexcept;
    Line(const Line& other);
    Line(Line&& other) noexcept;
    Line& operator=(const Line& other);
    Line& operator=(Line&& other) noexcept;
    ~Line() override;
};

} // namespace VexaRuntimeQt
