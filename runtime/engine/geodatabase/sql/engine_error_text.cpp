/*
 * Maps an engine status code to its English text by a linear search of a small constant table.
 */
#include "geodatabase/sql/engine_error_text.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

struct Status_text
{
    int code;
    const char* text;
};

constexpr Status_text status_texts[] = {
    { 0, "Success" },
    { -1, "Operation Failed" },
    { -27, "Invalid shape" },
    { -29, "Invalid entity type" },
    { -141, "The given coordinate reference object handle is invalid" },
    { -142, "The coordinate system identifier is invalid" },
    { -255, "Spatial reference entry does not exist" },
    { -268, "Geometry entry does not exist" },
    { -393, "The destination string buffer is too small" },
    { -469, "Spatial column data contains multiple spatial references" },
    { -1000, "Invalid Warning Code" },
};

} // namespace

// Answers 0 when a text was stored, -65 for a null target and -66 for a code without an entry, in
// which case *text keeps its old value. So -27 stores "Invalid shape" and returns 0, while -28
// returns -66.
int engine_error_text(int code, std::string* text)
{
    if (text == nullptr)
        return -65;
    for (const Status_text& entry : status_texts) {
        if (entry.code == code) {
            *text = entry.text;
            return 0;
        }
    }
    // Every other code of the two ranges reads "Invalid Error Code", which
    // counts as no text.
    return -66;
}

} // namespace Vexa_runtimecore::Geodatabase
