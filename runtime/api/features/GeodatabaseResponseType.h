#pragma once

namespace VexaRuntimeQt {

// What a finished replica job hands back: a geodatabase (Data), the replica's
// description (Info), the server's changes (Edits) or word that there are
// none (NoEdits).
enum GeodatabaseResponseType : int {
    GeodatabaseResponseTypeData = 0,
    GeodatabaseResponseTypeInfo = 1,
    GeodatabaseResponseTypeEdits = 2,
    GeodatabaseResponseTypeNoEdits = 3,
};

} // namespace VexaRuntimeQt
