// The per-layer upload of one table on a real local replica: upload moments
// apart from each other and from the last write, service ids taken over by
// the table and the foreign keys that point at it, and refused edits moved
// after the upload moment.

#include "Replica_fixture.h"
#include "geodatabase/definitions/Relationship_class_definition.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/names/hex_text.h"
#include "geodatabase/relationships/relationship_classes.h"
#include "geodatabase/sqlite/julian_day.h"
#include "geodatabase/sync/layer_upload.h"
#include "geodatabase/sync/replica_operations.h"
#include "geodatabase/tables/Attachment.h"
#include "geodatabase/tables/Attachment_manager_.h"

#include <gtest/gtest.h>

namespace layer_upload_test {

using namespace geodatabase_test;
using Cardinality = Gdb::Relationship_cardinality;

// Uploads one table of a local replica in two steps and reads the rows back with SQL.
// begin_layer_upload returns a moment, and finish_layer_upload takes that moment with the id pairs
// and refused ids and records it as the dataset's acknowledged generation. Rows are kept as dated
// versions, so a refused edit is found again by the dates of its versions. The tests read the
// fixture's clock, which is why exact moments can be expected.
class Layer_upload : public Replica_fixture
{
protected:
    // Parcels 1 to 6 named p1 to p6; Owners and Visits point at them by
    // ParcelID, Owners through a 1:N class, Visits through an M:N class's
    // own table.
    void make_parcels()
    {
        auto parcels = make("Parcels");
        for (int i = 1; i <= 6; ++i)
            parcels->insert_row({ { "NAME", Gdb::Row_value("p" + std::to_string(i)) } });
        Gdb::Table_definition owners = tracked_table("Owners");
        owners.add_field(Gdb::Field_definition("ParcelID", Gdb::Value_type::int32, 0), Gdb::Add_field_mode::fail);
        auto owner_table = Gdb::create_table(database, owners);
        // Parcels 3 and 4 get no owner. The key lists expected further down start from this set,
        // 1,2,5,6.
        for (const std::int32_t parcel : { 1, 2, 5, 6 })
            owner_table->insert_row({ { "ParcelID", Gdb::Row_value(parcel) } });
        make("Visits");

        const auto relate = [&](const std::string& name, const std::string& destination, Cardinality cardinality) {
            Gdb::Relationship_class_definition definition;
            definition.set_name(name);
            definition.set_origin_class_name("Parcels");
            definition.set_destination_class_name(destination);
            definition.set_origin_keys("OBJECTID", "ParcelID");
            // A 1:N class keeps its key in the destination table, so origin keys are enough. An
            // M:N class has a table of its own holding both keys and needs the second pair too.
            if (cardinality == Cardinality::many_to_many)
                definition.set_destination_keys("OBJECTID", "VisitID");
            definition.set_cardinality(cardinality);
            Gdb::create_relationship_class(database, definition);
        };
        relate("ParcelOwners", "Owners", Cardinality::one_to_many);
        relate("ParcelVisits", "Visits", Cardinality::many_to_many);
        // The M:N class's own table is opened under the name of the class, so relate has to run
        // first. Every link uses visit 1, as the tests compare ParcelID alone.
        auto links = Gdb::Table::open(database, "ParcelVisits");
        for (const std::int64_t parcel : { 1, 2, 5, 6 })
            links->insert_row(
                { { "ParcelID", Gdb::Row_value(parcel) }, { "VisitID", Gdb::Row_value(std::int64_t(1)) } });
        // The rows above are written before the replica's starting moment and the tests' edits
        // after it, so just the latter count as local changes.
        later();
        Gdb::create_local_replica(database, "Service", 1);
        later();
    }

    std::string column(const std::string& sql) { return tool(path, sql); }
};

TEST_F(Layer_upload, upload_moments_never_repeat)
{
    make("Parcels")->insert_row({});
    // Without a replica there is nowhere to record an upload moment, so the call is refused with
    // 3061.
    expect_raises<Gdb::Replica_does_not_exist_exception>([&] { Gdb::begin_layer_upload(database, "Parcels"); }, 3061);
    Gdb::create_local_replica(database, "Service", 1);
    // The clock stands at the table's last write: the first moment waits
    // 10 ms, the second waits again, though no time passed in between.
    const std::int64_t written = *clock.now;
    const std::int64_t first = Gdb::begin_layer_upload(database, "Parcels");
    const std::int64_t second = Gdb::begin_layer_upload(database, "Parcels");
    // If the last write was at 1000, the first moment is 1010 and the second 1020, and the dataset
    // keeps 1020.
    EXPECT_EQ(first, written + 10);
    EXPECT_EQ(second, first + 10);
    EXPECT_EQ(replica().find_dataset("Parcels")->ReplicaClientUploadGen, second);

    Gdb::Sync_replica_definition stored = replica();
    // Model 0 keeps its generations for the whole replica, so an upload of a single layer is
    // refused even though the dataset is listed.
    stored.SyncModel = 0;
    database->store_replica(stored);
    expect_raises<Gdb::Replica_model_error_exception>([&] { Gdb::begin_layer_upload(database, "Parcels"); }, 3063);
}

TEST_F(Layer_upload, service_ids_move_each_row_once)
{
    struct Case
    {
        // Each pair holds the local id and then the id the service gave: { 5, 6 } moves p5 to 6.
        std::vector<Gdb::Id_pair> pairs;
        std::string parcels;
        std::string foreign_keys;
    };
    // The first case is a chain: applied one after the other, 5 to 6 and then 6 to 7 would carry
    // p5 on to 7 along with p6. The second is a swap, where each new id is still held by the other
    // row. A swap leaves the sorted keys at 1,2,5,6, so there it is the names that show the move.
    const std::vector<Case> cases {
        { { { 5, 6 }, { 6, 7 } }, "1=p1,2=p2,3=p3,4=p4,6=p5,7=p6", "1,2,6,7" },
        { { { 1, 2 }, { 2, 1 } }, "1=p2,2=p1,3=p3,4=p4,5=p5,6=p6", "1,2,5,6" },
    };
    for (const Case& c : cases) {
        // Each case needs a fresh file, because make_parcels creates its tables anew and expects
        // ids 1 to 6.
        SetUp();
        make_parcels();
        const std::int64_t moment = Gdb::begin_layer_upload(database, "Parcels");
        Gdb::finish_layer_upload(database, moment, "Parcels", c.pairs, {});
        EXPECT_EQ(column("select group_concat(OBJECTID || '=' || NAME) from (select * from Parcels_evw order by "
                         "OBJECTID);"),
            c.parcels + "\n");
        // Owner and visit rows follow their parcel: p5 and p6 (or p1 and p2)
        // keep their links.
        EXPECT_EQ(column("select group_concat(ParcelID) from (select ParcelID from Owners_evw order by ParcelID);"),
            c.foreign_keys + "\n");
        EXPECT_EQ(column("select group_concat(ParcelID) from (select ParcelID from ParcelVisits order by ParcelID);"),
            c.foreign_keys + "\n");
        EXPECT_EQ(replica().find_dataset("Parcels")->ReplicaClientAcknowledgeUploadGen, moment);
        // Lets go of this case's database before SetUp runs again for the next one.
        database.reset();
    }
}

TEST_F(Layer_upload, refused_edits_are_local_changes_again)
{
    make_parcels();
    auto parcels = Gdb::Table::open(database, "Parcels");
    // An update ends the version named p3 and starts one named "changed"; the delete just ends the
    // version of row 4. Both ways of dating a local edit are thus refused below.
    parcels->update_row(3, { { "NAME", Gdb::Row_value("changed") } });
    parcels->delete_rows({ 4 });
    later();
    const std::int64_t moment = Gdb::begin_layer_upload(database, "Parcels");
    Gdb::finish_layer_upload(database, moment, "Parcels", {}, { 3, 4 });

    // 1e-6 day is 86.4 ms: the first whole step of 10 ms past it.
    const std::int64_t m2 = moment + 90;
    // The dates are stored as Julian days in floating point, so the expected value makes the same
    // trip there and back and takes on the same rounding.
    const std::string at = std::to_string(Gdb::julian_day_to_milliseconds(Gdb::milliseconds_to_julian_day(m2)));
    // 2440587.5 is the Julian day of the Unix epoch and a day has 86400000 ms, so day 2440588.5
    // becomes 86400000. Rounding removes the fraction the floating-point date leaves.
    const auto ms
        = [](const std::string& column) { return "cast(round((" + column + " - 2440587.5) * 86400000) as integer)"; };
    // An end date past 9999-12-31 marks the version that is still current, so this reads the start
    // of the changed row.
    EXPECT_EQ(column("select NAME, " + ms("gdb_from_date")
                  + " from Parcels where OBJECTID = 3 and gdb_to_date > "
                    "julianday('9999-12-31');"),
        "changed|" + at + "\n");
    // The old version must end exactly where the new one starts, or the row's history would have a
    // gap or an overlap.
    EXPECT_EQ(column("select " + ms("gdb_to_date") + " from Parcels where OBJECTID = 3 and NAME = 'p3';"), at + "\n");
    EXPECT_EQ(column("select max(" + ms("gdb_to_date") + ") from Parcels where OBJECTID = 4;"), at + "\n");
    EXPECT_EQ(replica().find_dataset("Parcels")->ReplicaClientAcknowledgeUploadGen, moment);
    // The refused edits are now dated 90 ms after the acknowledged moment, so the next upload
    // finds them again.
    EXPECT_TRUE(parcels->has_changes_since(Gdb::Moment_kind::last_acknowledged_upload));
}

TEST_F(Layer_upload, attachments_deleted_with_a_refused_feature_are_re_dated_too)
{
    Gdb::Table_definition definition = tracked_table("Parcels");
    definition.set_has_attachments(true);
    auto parcels = Gdb::create_table(database, definition);
    const std::int64_t id = parcels->insert_row({ { "NAME", Gdb::Row_value("p") } });
    Gdb::Attachment file("photo.jpg", "image/jpeg", { 1, 2 });
    parcels->attachment_manager()->add_attachment(
        id, file, *Gdb::guid_from_string(query_text(*database, "select GlobalID from Parcels_evw")));
    later();
    Gdb::create_local_replica(database, "Service", 1);
    later();
    parcels->delete_rows({ id });
    // The delete has to take the attachment with it, or the rest of the test would prove nothing;
    // hence an assertion that stops here.
    ASSERT_EQ(column("select count(*) from Parcels__ATTACH_evw;"), "0\n");
    later();
    const std::int64_t moment = Gdb::begin_layer_upload(database, "Parcels");
    // Just the feature's id is passed as refused. Its attachment has to be found from the feature,
    // as no attachment id is given.
    Gdb::finish_layer_upload(database, moment, "Parcels", {}, { id });

    const std::string m2 = std::to_string(moment + 90) + "\n";
    // A row may have several versions, and the largest end date belongs to the last of them.
    const auto last_end = [&](const std::string& table) {
        return column("select max(cast(round((gdb_to_date - 2440587.5) * 86400000) as integer)) from " + table + ";");
    };
    EXPECT_EQ(last_end("Parcels"), m2);
    EXPECT_EQ(last_end("Parcels__ATTACH"), m2);
    // The upload names Parcels, yet the attachment table's own dataset is acknowledged at the same
    // moment.
    EXPECT_EQ(replica().find_dataset("Parcels__ATTACH")->ReplicaClientAcknowledgeUploadGen, moment);
}

} // namespace layer_upload_test
