// The generations of a sync replica in both sync models: which one bounds a
// change query, uploads and their acknowledgement (a second one refused,
// the last sync date kept), downloads by direction, and the replica info
// the service sends back.

#include "geodatabase/definitions/replica_generations.h"

#include "geodatabase/definitions/Sync_replica_info.h"
#include "geodatabase/errors/Geodatabase_exception.h"

#include <gtest/gtest.h>

namespace replica_generations_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;

// Builds small replicas in memory and checks how uploads, acknowledgements, downloads and service
// replies move their generations. With SyncModel 0 the generations and the last sync date sit on
// the replica itself; with SyncModel 1 each dataset carries its own generations and the replica's
// date stays put. The tests change one replica step by step, so later expectations depend on the
// calls before them.
Gdb::Sync_dataset_definition dataset(const std::string& name, std::int32_t direction, std::int64_t layer_id)
{
    Gdb::Sync_dataset_definition result;
    result.set_name(name);
    result.Direction = direction;
    result.LayerID = layer_id;
    return result;
}

// Upload and acknowledged generations start equal, which means no upload is waiting. The date 50
// is a marker that shows whether a call touched it.
Gdb::Sync_replica_definition per_replica(std::int32_t direction)
{
    Gdb::Sync_replica_definition replica;
    replica.SyncModel = 0;
    replica.Direction = direction;
    replica.ReplicaClientUploadGen = 100;
    replica.ReplicaClientAcknowledgeUploadGen = 100;
    replica.LastSyncDate = 50;
    return replica;
}

// Parcels (bidirectional, layer 0) with its attachment table, and Roads
// (download only, layer 1).
Gdb::Sync_replica_definition per_layer()
{
    // The attachment table shares direction 0 and layer 0 with Parcels, so the two are expected to
    // move together, while Roads shows what a dataset that does not upload keeps. No generation is
    // set here, so they begin at 0.
    Gdb::Sync_replica_definition replica;
    replica.SyncModel = 1;
    replica.add_dataset(dataset("Parcels", 0, 0));
    Gdb::Sync_dataset_definition attachments = dataset("Parcels__ATTACH", 0, 0);
    attachments.IsAttachment = true;
    replica.add_dataset(attachments);
    replica.add_dataset(dataset("Roads", 2, 1));
    return replica;
}

TEST(replica_generations, generation_kind_by_model)
{
    Gdb::Sync_replica_definition replica = per_replica(0);
    // Raised away from the acknowledged 100, as equal values could not show which of the two was
    // returned.
    replica.ReplicaClientUploadGen = 300;
    // Kind 0 follows its flag: true gives the upload generation 300, false the acknowledged 100.
    // Kind 1 gives the upload and kind 2 the acknowledged one. The dataset name plays no part in
    // this model.
    for (auto [request, expected] : { std::pair { Gdb::Generation_request { 0, true }, 300 },
             std::pair { Gdb::Generation_request { 0, false }, 100 }, std::pair { Gdb::Generation_request { 1 }, 300 },
             std::pair { Gdb::Generation_request { 2 }, 100 }, std::pair { Gdb::Generation_request { 3 }, 300 } })
        EXPECT_EQ(Gdb::replica_generation(replica, request, "anything"), expected) << request.kind;

    Gdb::Sync_replica_definition layers = per_layer();
    layers.with_dataset("Roads", [](Gdb::Sync_dataset_definition& d) {
        d.ReplicaClientUploadGen = 7;
        d.ReplicaClientAcknowledgeUploadGen = 5;
    });
    // Here the lookup ignores case, so ROADS finds Roads.
    EXPECT_EQ(Gdb::replica_generation(layers, { 0, true }, "ROADS"), 7);
    // Kind 3 depends on the model: the acknowledged 5 per layer, but the upload generation 300 per
    // replica above.
    EXPECT_EQ(Gdb::replica_generation(layers, { 3 }, "Roads"), 5);
    // An unknown dataset gives generation 0 instead of an exception.
    EXPECT_EQ(Gdb::replica_generation(layers, { 1 }, "Rivers"), 0);

    // Per layer the dataset's own direction decides, and an unknown name may not download. Per
    // replica the name is ignored and directions 0, 2 and 3 download.
    EXPECT_TRUE(Gdb::replica_allows_download("Roads", layers));
    EXPECT_FALSE(Gdb::replica_allows_download("Rivers", layers));
    for (auto [direction, downloads] : { std::pair { 0, true }, std::pair { 1, false }, std::pair { 2, true },
             std::pair { 3, true }, std::pair { 4, false } })
        EXPECT_EQ(Gdb::replica_allows_download("x", per_replica(direction)), downloads) << direction;
}

TEST(replica_generations, per_replica_upload_then_acknowledge_once)
{
    Gdb::Sync_replica_definition replica = per_replica(0);
    Gdb::record_replica_upload(replica, false, 200);
    EXPECT_EQ(replica.ReplicaClientUploadGen, 200);
    EXPECT_EQ(replica.LastSyncDate, 200);

    // The acknowledgement copies the waiting upload generation, 200, and ignores the moment passed
    // with it. Afterwards both generations are 200, so the next acknowledgement has nothing to
    // confirm and throws.
    Gdb::record_replica_upload(replica, true, 0);
    EXPECT_EQ(replica.ReplicaClientAcknowledgeUploadGen, 200);
    EXPECT_EQ(replica.LastSyncDate, 200) << "an acknowledgement is no sync at moment 0";
    EXPECT_THROW(Gdb::record_replica_upload(replica, true, 0), Gdb::Replica_no_upload_to_acknowledge_exception);

    // Two zero generations are equal too, so a replica that has not uploaded is refused in the
    // same way.
    Gdb::Sync_replica_definition never = per_replica(0);
    never.ReplicaClientUploadGen = 0;
    never.ReplicaClientAcknowledgeUploadGen = 0;
    EXPECT_THROW(Gdb::record_replica_upload(never, true, 0), Gdb::Replica_no_upload_to_acknowledge_exception);

    // A replica that does not upload keeps its upload generations.
    for (std::int32_t direction : { 2, 3, 4 }) {
        Gdb::Sync_replica_definition other = per_replica(direction);
        Gdb::record_replica_upload(other, false, 400);
        // The sync still counts: the date moves to 400 although the upload generation stays at
        // 100.
        EXPECT_EQ(other.ReplicaClientUploadGen, 100) << direction;
        EXPECT_EQ(other.LastSyncDate, 400) << direction;
    }
}

TEST(replica_generations, per_layer_uploads_move_uploading_datasets_only)
{
    Gdb::Sync_replica_definition replica = per_layer();
    // Before the first upload no dataset has anything waiting, so the acknowledgement must be
    // refused. The upload at 500 then makes the same call succeed once.
    EXPECT_THROW(Gdb::record_replica_upload(replica, true, 0), Gdb::Replica_no_upload_to_acknowledge_exception);
    Gdb::record_replica_upload(replica, false, 500);
    EXPECT_EQ(replica.find_dataset("Parcels")->ReplicaClientUploadGen, 500);
    EXPECT_EQ(replica.find_dataset("Parcels__ATTACH")->ReplicaClientUploadGen, 500);
    // Roads has direction 2, so the upload passes it by.
    EXPECT_EQ(replica.find_dataset("Roads")->ReplicaClientUploadGen, 0);
    EXPECT_EQ(replica.LastSyncDate, 0);

    Gdb::record_replica_upload(replica, true, 0);
    EXPECT_EQ(replica.find_dataset("Parcels")->ReplicaClientAcknowledgeUploadGen, 500);
    EXPECT_THROW(Gdb::record_replica_upload(replica, true, 0), Gdb::Replica_no_upload_to_acknowledge_exception);
}

TEST(replica_generations, downloads_by_direction)
{
    for (auto [direction, downloads] : { std::pair { 0, true }, std::pair { 1, false }, std::pair { 2, true },
             std::pair { 3, true }, std::pair { 4, false } }) {
        Gdb::Sync_replica_definition replica = per_replica(direction);
        Gdb::set_replica_download(replica, 12, 600);
        EXPECT_EQ(replica.LastSyncDate, 600);
        // The server generation 12 and the download moment 600 are stored just for directions 0, 2
        // and 3, while the sync date moves for all five. The others keep the initial 0.
        EXPECT_EQ(replica.ReplicaServerGen, downloads ? 12 : 0) << direction;
        EXPECT_EQ(replica.ReplicaClientDownloadGen, downloads ? 600 : 0) << direction;
    }
    Gdb::Sync_replica_definition layers = per_layer();
    Gdb::set_replica_download(layers, 12, 600);
    EXPECT_EQ(layers.LastSyncDate, 0);
}

TEST(replica_generations, replica_info_changes_only_what_differs)
{
    // A fixed clock makes the new sync date predictable: 777 can come from nowhere else.
    const Gdb::Sync_replica_definition::Clock clock = [] { return std::int64_t { 777 }; };
    Gdb::Sync_replica_definition replica = per_replica(0);
    replica.ReplicaID[0] = 9;
    replica.ReplicaServerGen = 4;
    // Repeats what the replica already holds, server generation 4 and acknowledged generation 100,
    // so the call reports no change and leaves the date at 50.
    Gdb::Sync_replica_info same;
    same.replica_id = replica.ReplicaID;
    same.server_generation = 4;
    same.acknowledged_upload_generation = 100;
    EXPECT_FALSE(Gdb::set_replica_info(replica, same, clock));
    EXPECT_EQ(replica.LastSyncDate, 50);

    Gdb::Sync_replica_info newer = same;
    // One differing generation is enough to report a change and take the date from the clock.
    newer.server_generation = 5;
    EXPECT_TRUE(Gdb::set_replica_info(replica, newer, clock));
    EXPECT_EQ(replica.ReplicaServerGen, 5);
    EXPECT_EQ(replica.LastSyncDate, 777);

    // Per layer: the named layer and its attachment table move together;
    // an unknown or differently cased name is skipped.
    Gdb::Sync_replica_definition layers = per_layer();
    Gdb::Sync_replica_info info;
    // Each entry starts with layer id, server generation, acknowledged generation and name.
    // Parcels brings 8 and 90.
    info.layers = { { 0, 8, 90, "Parcels", 0, 0 }, { 1, 3, 0, "roads", 1, 0 }, { 5, 1, 1, "Rivers", 0, 0 } };
    EXPECT_TRUE(Gdb::set_replica_info(layers, info, clock));
    for (const char* name : { "Parcels", "Parcels__ATTACH" }) {
        EXPECT_EQ(layers.find_dataset(name)->ReplicaServerGen, 8) << name;
        EXPECT_EQ(layers.find_dataset(name)->ReplicaClientAcknowledgeUploadGen, 90) << name;
    }
    // Names match by exact case here, unlike in replica_generation: the entry "roads" carries the
    // right layer id 1 and generation 3, yet Roads stays at 0.
    EXPECT_EQ(layers.find_dataset("Roads")->ReplicaServerGen, 0);
    // Applying the same info again changes nothing, and the skipped entries do not count as
    // changes.
    EXPECT_FALSE(Gdb::set_replica_info(layers, info, clock));

    // Setting a dataset replaces one the replica already has; an unknown name throws and is not
    // added.
    EXPECT_THROW(layers.set_dataset(dataset("Rivers", 0, 5)), Gdb::Replica_does_not_exist_exception);
}

} // namespace replica_generations_test
