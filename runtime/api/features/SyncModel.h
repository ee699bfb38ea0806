#pragma once

namespace VexaRuntimeQt {

// How a replica keeps its server generations: one for the whole replica
// ("perReplica") or one per layer ("perLayer").
enum SyncModel : int {
    SyncModelGeodatabase = 0,
    SyncModelLayer = 1,
};

} // namespace VexaRuntimeQt
