// The replica info read from a replica in a real file, and downloads of the
// per-layer model recorded for every dataset of the downloaded layer.

#include "Scratch_database.h"
#include "geodatabase/catalog/Catalog_dataset_base.h"
#include "geodatabase/definitions/Sync_replica_definition.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/sync/replica_info.h"
#include "geometry/model/Point.h"

#include <gtest/gtest.h>

namespace replica_info_test {

using namespace geodatabase_test;

// Records downloads on replica definitions held in memory, then reads the summary of a replica
// beside a real database. This helper makes the dataset entries for both tests and leaves their
// generations untouched, so a number found there later was put in by the test or by the call it
// checks.
Gdb::Sync_dataset_definition dataset(const std::string& name, std::int32_t direction, std::int64_t layer_id)
{
    Gdb::Sync_dataset_definition result;
    result.set_name(name);
    result.Direction = direction;
    result.LayerID = layer_id;
    return result;
}

TEST(replica_info, per_layer_downloads_move_every_downloading_dataset_of_the_layer)
{
    Gdb::Sync_replica_definition replica;
    replica.SyncModel = 1;
    // Datasets 0 and 2 by direction receive downloads and 1 does not. Roads could receive one but
    // belongs to layer 5, so each entry left out has a single reason for it.
    replica.add_dataset(dataset("Parcels", 0, 4));
    Gdb::Sync_dataset_definition attachments = dataset("Parcels__ATTACH", 2, 4);
    attachments.IsAttachment = true;
    replica.add_dataset(attachments);
    replica.add_dataset(dataset("Parcels_upload_only", 1, 4));
    replica.add_dataset(dataset("Roads", 0, 5));

    // Layer 4 selects the datasets, so Parcels__ATTACH moves although Parcels is the name given.
    // 33 becomes the server generation and 900 the client's download moment.
    Gdb::set_dataset_downloads(replica, { 1, "Parcels", 2, 4, 33 }, 900);
    for (const char* name : { "Parcels", "Parcels__ATTACH" }) {
        EXPECT_EQ(replica.find_dataset(name)->ReplicaServerGen, 33) << name;
        EXPECT_EQ(replica.find_dataset(name)->ReplicaClientDownloadGen, 900) << name;
    }
    for (const char* name : { "Parcels_upload_only", "Roads" })
        EXPECT_EQ(replica.find_dataset(name)->ReplicaServerGen, 0) << name;

    Gdb::Sync_replica_definition per_replica = replica;
    per_replica.SyncModel = 0;
    // Roads still stands at 0 in the copy, since the call above was for layer 4. Staying at 0
    // shows that model 0 leaves dataset generations alone.
    Gdb::set_dataset_downloads(per_replica, { 1, "Roads", 2, 5, 33 }, 900);
    EXPECT_EQ(per_replica.find_dataset("Roads")->ReplicaServerGen, 0);
}

TEST(replica_info, summary_of_a_stored_replica)
{
    const auto path = scratch_path("replica_info.geodatabase");
    const auto database = Gdb::Database::create(path.string(), Gdb::Create_mode::fail_existing);
    Gdb::Table_definition notes;
    notes.set_name("Notes");
    notes.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    // Puts the definition straight into the catalog, without creating a table. It has no geometry
    // field, which the check of the extent at the end depends on.
    database->catalog()->insert_item({ 2, "Notes" }, notes, nullptr);

    auto replica = Gdb::Sync_replica_definition::new_local_replica("Parcels", 1, 0);
    replica.ReplicaServerGen = 7;
    replica.Direction = 2;
    Gdb::Sync_dataset_definition attachments = dataset("Notes", 0, 3);
    attachments.IsAttachment = true;
    // The replica's 7 and the dataset's 11 and 12 all differ, so a value taken from the wrong
    // level or the wrong field shows up.
    attachments.ReplicaServerGen = 11;
    attachments.ReplicaClientAcknowledgeUploadGen = 12;
    replica.add_dataset(attachments);
    replica.QueryGeometry.geometry = std::make_shared<Vexa_runtimecore::Geometry::Point>(1.0, 2.0);

    const Gdb::Sync_replica_info info = Gdb::get_replica_info(*database, replica);
    EXPECT_EQ(info.replica_id, replica.ReplicaID);
    EXPECT_EQ(info.sync_model, 1);
    EXPECT_EQ(info.server_generation, 7);
    EXPECT_EQ(info.direction, 2);
    EXPECT_EQ(info.service_name, "Parcels");
    // Has to stop the test on failure, because the lines below index the first layer.
    ASSERT_EQ(info.layers.size(), 1u);
    EXPECT_EQ(info.layers[0].layer_id, 3);
    EXPECT_EQ(info.layers[0].server_generation, 11);
    EXPECT_EQ(info.layers[0].acknowledged_upload_generation, 12);
    EXPECT_EQ(info.layers[0].dataset_name, "Notes");
    EXPECT_EQ(info.layers[0].is_attachment, 1);
    // No table has a geometry field: the query geometry comes unchanged.
    EXPECT_EQ(info.extent, replica.QueryGeometry.geometry);
}

} // namespace replica_info_test
