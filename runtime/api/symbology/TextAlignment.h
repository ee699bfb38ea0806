#pragma once

namespace VexaRuntimeQt {

// Where a text symbol's text stands around its point; each value is the
// engine's own code. The engine knows no others: the text symbol refuses
// any value outside these.

enum HorizontalAlignment : int {
    HorizontalAlignmentLeft = 0,
    HorizontalAlignmentCenter = 1,
    HorizontalAlignmentRight = 2,
    HorizontalAlignmentJustify = 3,
};

enum VerticalAlignment : int {
    VerticalAlignmentBottom = 0,
    VerticalAlignmentMiddle = 1,
    VerticalAlignmentTop = 2,
    VerticalAlignmentBaseLine = 3,
};

} // namespace VexaRuntimeQt
