/*
 * Runs attachments against a real database through two entrances: first the Attachment_manager
 * itself, then the parent table with its row cursors, purge, truncation and alter. The fixture
 * supplies the database, the relationship catalog and a clock that the tests move by hand. A test
 * creates Parcels with its attachment table, edits through one entrance and then mostly checks the
 * stored rows with plain SQL, so that a mistake in the engine's own reading cannot hide one in its
 * writing. Change tracking tests depend on order: edit, advance the clock, set the catalog's
 * generation, then purge.
 */
#include "geodatabase/tables/Attachment_manager_.h"
#include "Relationship_fixture.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/names/hex_text.h"
#include "geodatabase/relationships/Attachment_manager.h"
#include "geodatabase/relationships/table_operations.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/tables/table_lookup.h"
#include "geodatabase/values/Bound_row_value.h"
#include "tool_runner.h"

#include <functional>

namespace Attachment_manager_test {

using namespace geodatabase_test;

TEST(Attachment_names, keep_the_table_name_quoting)
{
    // The suffix goes inside the closing quote, and inner doubled quotes stay doubled, so the
    // result can be used in SQL just as the input could.
    EXPECT_EQ(Gdb::attachment_table_name("Parcels"), "Parcels__ATTACH");
    EXPECT_EQ(Gdb::attachment_table_name("\"Parcels\""), "\"Parcels__ATTACH\"");
    EXPECT_EQ(Gdb::attachment_relationship_name("Parcels"), "Parcels__ATTACHREL");
    EXPECT_EQ(Gdb::attachment_relationship_name("\"Par\"\"cels\""), "\"Par\"\"cels__ATTACHREL\"");
}

// Sets up Parcels and its attachment schema for the tests that call the manager directly.
class Attachments : public Relationship_fixture
{
protected:
    // Parcels with or without its GlobalID field, two rows, attachments on.
    std::shared_ptr<Gdb::Attachment_manager> attach(bool with_global_id)
    {
        // This choice decides the link column: REL_GLOBALID when the parent has a GlobalID,
        // REL_OBJECTID when it has none.
        Gdb::Table_definition definition = with_global_id ? parcels(false) : without_global_id(parcels(false));
        definition.set_has_attachments(true);
        create(definition);
        auto table = open("Parcels");
        // The tests rely on the insertion order: North gets OBJECTID 1 and South OBJECTID 2.
        table->insert_row({ { "NAME", Gdb::Row_value("North") } });
        table->insert_row({ { "NAME", Gdb::Row_value("South") } });
        Gdb::create_attachment_schema(database, definition);
        return Gdb::Attachment_manager::create(database, "Parcels");
    }

    static std::vector<std::uint8_t> bytes(std::size_t size)
    {
        std::vector<std::uint8_t> data(size);
        // The shifted index changes the pattern every 512 bytes, so swapped or repeated blocks
        // would show in a comparison. bytes(3) is 0, 131, 6; the zero at the start also catches
        // code that treats the data as text.
        for (std::size_t i = 0; i < size; ++i)
            data[i] = static_cast<std::uint8_t>((i * 131) ^ (i >> 9));
        return data;
    }
};

TEST_F(Attachments, the_schema_links_by_global_id_when_the_parent_has_one)
{
    attach(true);
    // The last number is the NOT NULL flag. DATA must allow null, because an attachment without
    // bytes is stored as NULL.
    EXPECT_EQ(rows("select name || ':' || type || ':' || \"notnull\" from pragma_table_info('Parcels__ATTACH') "
                   "order by cid"),
        (std::vector<std::string> { "ATTACHMENTID:INTEGER:0", "REL_GLOBALID:uuidtext:1", "CONTENT_TYPE:text (150):1",
            "ATT_NAME:text (250):1", "DATA_SIZE:int32:1", "DATA:BLOB:0", "GLOBALID:uuidtext:1" }));
    const auto& relationship = relationships->classes.at("Parcels__ATTACHREL");
    EXPECT_TRUE(relationship.is_composite());
    EXPECT_TRUE(relationship.is_attachment_relationship());
    EXPECT_EQ(relationship.origin_foreign_key(), "REL_GLOBALID");
    EXPECT_EQ(relationship.origin_primary_key(), "GlobalID");
    EXPECT_EQ(relationship.destination_class_name(), "Parcels__ATTACH");
}

TEST_F(Attachments, of_several_attachment_relationships_the_last_visited_wins)
{
    attach(true);
    EXPECT_EQ(Gdb::Attachment_manager::create(database, "Parcels")->attachment_table_name(), "Parcels__ATTACH");
    create(named_table("Photos", false));
    // The name matters: in byte order '_' (0x5F) comes after 'A' (0x41), so the third underscore
    // sorts this class behind Parcels__ATTACHREL.
    Gdb::Relationship_class_definition photos;
    // Visited after Parcels__ATTACHREL: the catalog lists the classes by name.
    photos.set_name("Parcels___Photos");
    photos.set_origin_class_name("Parcels");
    photos.set_destination_class_name("Photos");
    photos.set_origin_keys({}, "ParcelGUID");
    // With this flag the class competes with the standard one, although its table does not carry
    // the __ATTACH suffix.
    photos.set_attachment_relationship(true);
    Gdb::create_relationship_class(database, photos);
    const auto manager = Gdb::Attachment_manager::create(database, "Parcels");
    EXPECT_EQ(manager->attachment_table_name(), "Photos");
    // The visit writes nothing back.
    EXPECT_EQ(relationships->classes.at("Parcels__ATTACHREL").destination_class_name(), "Parcels__ATTACH");
}

TEST_F(Attachments, add_list_read_and_delete_by_object_id)
{
    auto manager = attach(false);
    // Without a GlobalID in the parent the table has neither REL_GLOBALID nor a GLOBALID of its
    // own.
    EXPECT_EQ(rows("select name from pragma_table_info('Parcels__ATTACH') where name like 'REL%' or name = "
                   "'GLOBALID'"),
        (std::vector<std::string> { "REL_OBJECTID" }));
    // Set first so that the add below has a mark to clear.
    manager->mark_without_attachments(1);

    Gdb::Attachment photo("north.jpg", "image/jpeg", bytes(1000));
    photo.size = 5; // the caller's size is not trusted
    manager->add_attachment(1, photo);
    // The insert writes the new id back into the caller's object. An id that is already set, like
    // the 7 below, is kept.
    EXPECT_EQ(photo.id, 1);
    EXPECT_FALSE(manager->is_marked_without_attachments(1));
    Gdb::Attachment fixed("plan.pdf", "application/pdf", bytes(10));
    fixed.id = 7;
    manager->add_attachment(1, fixed);
    EXPECT_EQ(fixed.id, 7);
    // The stored size is 1000, counted from the bytes, and not the 5 that the caller gave.
    EXPECT_EQ(query("select group_concat(ATTACHMENTID || ':' || DATA_SIZE) from Parcels__ATTACH"), "1:1000,7:10");

    const auto listed = manager->query_attachments(1);
    ASSERT_EQ(listed.size(), 2u);
    // A listing brings the descriptions without the bytes. has_data() and data() below still reach
    // the stored ones, so listing many large attachments stays cheap.
    EXPECT_FALSE(listed[0].holds_data());
    EXPECT_EQ(listed[0].name, "north.jpg");
    EXPECT_EQ(listed[0].content_type, "image/jpeg");
    EXPECT_EQ(listed[0].size, 1000);
    EXPECT_TRUE(listed[0].has_data());
    EXPECT_EQ(listed[0].data(), bytes(1000));
    EXPECT_TRUE(manager->query_attachments(2).empty());

    // Replaced, then the data emptied: no bytes, no data.
    Gdb::Attachment changed = listed[1];
    changed.name = "plan-2.pdf";
    changed.set_data({});
    // Without its link to the manager the copy has just its own empty data to offer for the
    // update.
    changed.manager.reset();
    manager->update_attachment(changed);
    // quote() prints NULL for a null value but X'' for an empty blob, so this tells the two apart.
    EXPECT_EQ(query("select ATT_NAME || ':' || DATA_SIZE || ':' || quote(DATA) from Parcels__ATTACH where "
                    "ATTACHMENTID = 7"),
        "plan-2.pdf:0:NULL");
    EXPECT_FALSE(manager->has_data(7));
    EXPECT_TRUE(manager->read_data(7).empty());
    // An unknown id reads as empty and does not throw.
    EXPECT_TRUE(manager->read_data(99).empty());

    manager->delete_attachment(1, listed[0]);
    // One attachment is left, so the row is not marked yet; the mark comes with the delete of the
    // last one.
    EXPECT_FALSE(manager->is_marked_without_attachments(1));
    manager->delete_attachment(1, listed[1]);
    EXPECT_TRUE(manager->is_marked_without_attachments(1));
    // A second delete of the same attachment is reported.
    try {
        manager->delete_attachment(1, listed[1]);
        ADD_FAILURE();
    } catch (const Gdb::No_rows_affected_exception& error) {
        EXPECT_EQ(error.code(), 3042);
    }
}

TEST_F(Attachments, edits_of_another_users_row_are_refused_before_anything_is_written)
{
    Gdb::Table_definition definition = parcels(true);
    definition.set_has_attachments(true);
    Gdb::create_table(database, definition)->insert_row({ { "Creator", Gdb::Row_value("bob") } }, true);
    // The rule that others may not update comes from this JSON, found by the dataset's name. The
    // test writes the table itself.
    database->connection().execute("create table GDB_ServiceItems (ItemId integer, DatasetName text, ItemInfo text)");
    database->connection().execute("insert into GDB_ServiceItems values (1, 'Parcels', "
                                   "'{\"ownershipBasedAccessControlForFeatures\":{\"allowOthersToUpdate\":false}}')");
    database->set_user("bob");
    // Held open, so the manager's edits see this object and its user.
    auto table = open("Parcels");
    auto manager = Gdb::Attachment_manager::create(database, "Parcels");
    const Gdb::Guid parent = *Gdb::guid_from_string(query("select GlobalID from Parcels where OBJECTID = 1"));
    Gdb::Attachment own("a.txt", "text/plain", bytes(3));
    manager->add_attachment(1, own, parent);

    database->set_user("alice");
    // The open table keeps the user name it has read, so it must be refreshed after the switch
    // from bob to alice.
    table->refresh_owner_name();
    EXPECT_EQ(table->user_name(), "alice");
    Gdb::Attachment theirs("b.txt", "text/plain", bytes(3));
    // update_attachment takes no row argument, so the attachment itself has to name its parent.
    theirs.parent_object_id = 1;
    // Bob's own id, so that the update and the delete aim at a row that exists and are refused for
    // its owner, not for a missing row.
    theirs.id = own.id;
    // Held as functions so that each edit runs inside its own try block and one refusal does not
    // skip the others.
    const std::vector<std::function<void()>> edits = {
        [&] { manager->add_attachment(1, theirs, parent); },
        [&] { manager->update_attachment(theirs); },
        [&] { manager->delete_attachment(1, theirs); },
    };
    for (const auto& edit : edits) {
        try {
            edit();
            ADD_FAILURE();
        } catch (const Gdb::Access_control_denied& error) {
            EXPECT_EQ(error.code(), 3075);
            EXPECT_EQ(error.message(), "Feature is owned by a different user and allow others to update is false.");
        }
    }
    // One check covers all three edits: no b.txt was added, a.txt was not renamed and it was not
    // deleted.
    EXPECT_EQ(query("select group_concat(ATT_NAME) from Parcels__ATTACH"), "a.txt");
}

TEST_F(Attachments, a_large_attachment_reads_back_byte_for_byte)
{
    auto manager = attach(true);
    // The dereference needs a valid GUID text, so the row must already exist at this point.
    const Gdb::Guid parent = *Gdb::guid_from_string(query("select GlobalID from Parcels where OBJECTID = 2"));
    Gdb::Attachment scan("scan.tif", "image/tiff", bytes(5 * 1024 * 1024));
    manager->add_attachment(2, scan, parent);
    const auto listed = manager->query_attachments(2);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].related_global_id, parent);
    EXPECT_NE(listed[0].global_id, Gdb::Guid {}) << "generated by the insert";
    EXPECT_EQ(listed[0].data(), bytes(5 * 1024 * 1024));
    // The sqlite3 tool sees the same bytes.
    const std::string hex = run_tool(std::string(SQLITE3_TOOL) + " '" + path.string()
        + "' 'select hex(DATA) from Parcels__ATTACH where ATTACHMENTID = " + std::to_string(scan.id) + "'");
    // 5 MiB gives 5242880 bytes, or 10485760 digits, followed by the line end that the tool
    // prints.
    EXPECT_EQ(hex, Gdb::bytes_to_hex(bytes(5 * 1024 * 1024)) + "\n");
}

TEST_F(Attachments, dropping_the_schema_removes_table_and_relationship)
{
    auto manager = attach(false);
    Gdb::Attachment photo("north.jpg", "image/jpeg", bytes(4));
    manager->add_attachment(1, photo);
    manager->drop_attachment_schema();
    EXPECT_FALSE(manager->has_attachment_table());
    // The pattern also covers indexes, triggers and views whose names start with the table's, so
    // none of them may stay behind.
    EXPECT_EQ(query("select count(*) from sqlite_master where name like 'Parcels__ATTACH%'"), "0");
    EXPECT_EQ(relationships->classes.count("Parcels__ATTACHREL"), 0u);
    // The manager outlives its table: a query after the drop gives an empty list and no SQL error.
    EXPECT_TRUE(manager->query_attachments(1).empty());
}

TEST_F(Attachments, delta_queries_of_an_attachment_table_carry_the_parent_object_id)
{
    Gdb::Table_definition definition = parcels(false, true);
    definition.set_has_attachments(true);
    auto table = Gdb::create_table(database, definition);
    table->insert_row({ { "NAME", Gdb::Row_value("North") } });
    table->insert_row({ { "NAME", Gdb::Row_value("South") } });
    *clock.now += 1000;
    // Taken 1000 after the parent rows and 1000 before the attachment, so the delta from here
    // holds the attachment alone.
    const Vexa_runtimecore::Common::Date_time moment(*clock.now);
    *clock.now += 1000;
    auto manager = Gdb::Attachment_manager::create(database, "Parcels");
    const Gdb::Guid south = *Gdb::guid_from_string(query("select GlobalID from Parcels where OBJECTID = 2"));
    Gdb::Attachment photo("south.jpg", "image/jpeg", bytes(16));
    manager->add_attachment(2, photo, south);

    auto attachments = Gdb::Table::open(database, "Parcels__ATTACH");
    // The last argument asks for the parent's object id. The table links by REL_GLOBALID, so
    // REL_OBJECTID is not stored in it but looked up from the parent: South gives 2.
    auto with_base = attachments->query_added_since(Gdb::Moment_kind::given, moment, true);
    ASSERT_TRUE(with_base.command->next_row());
    EXPECT_EQ(with_base.command->bound_value("REL_OBJECTID").get_int64(), 2);
    EXPECT_EQ(with_base.command->bound_value("ATT_NAME").get_string(), "south.jpg");
    EXPECT_FALSE(with_base.command->next_row());
    EXPECT_EQ(attachments->definition().base_object_id_field_name(), "OBJECTID");
    // Without base ids there is no such column.
    auto plain = attachments->query_added_since(Gdb::Moment_kind::given, moment, false);
    ASSERT_TRUE(plain.command->next_row());
    EXPECT_THROW(plain.command->bound_value("REL_OBJECTID"), Gdb::Field_not_found_exception);
    // Both statements are released before the writes that follow. This one has read a single row,
    // and an unfinished SELECT in SQLite keeps its read transaction open.
    plain.command.reset();
    with_base.command.reset();

    // An attachment whose parent is gone and that was not edited since the
    // acknowledged upload is purged; one with a parent stays.
    Gdb::Attachment kept("north.jpg", "image/jpeg", bytes(8));
    manager->add_attachment(1, kept, *Gdb::guid_from_string(query("select GlobalID from Parcels where OBJECTID = 1")));
    *clock.now += 1000;
    // Moves the acknowledged upload past both attachments, so that neither counts as edited since.
    catalog->generation = *clock.now;
    *clock.now += 1000;
    // Deleted with plain SQL, so the engine does not remove the attachment along with its parent,
    // and an orphan is left for the purge.
    database->connection().execute("delete from Parcels where OBJECTID = 2");
    manager->purge_orphaned_attachments();
    EXPECT_EQ(query("select group_concat(ATT_NAME) from Parcels__ATTACH"), "north.jpg");
}

// The parent table reaches its attachments itself: through its row cursors,
// its changed-row test, its purge and its truncation.
class Table_attachments : public Attachments
{
protected:
    // Parcels with a GlobalID, attachments on, rows North and South.
    std::shared_ptr<Gdb::Table> parcels_with_attachments(bool change_tracked)
    {
        Gdb::Table_definition definition = parcels(false, change_tracked);
        // Must be set before create_table, which then makes the attachment table too; attach()
        // above calls create_attachment_schema for that.
        definition.set_has_attachments(true);
        auto table = Gdb::create_table(database, definition);
        table->insert_row({ { "NAME", Gdb::Row_value("North") } });
        table->insert_row({ { "NAME", Gdb::Row_value("South") } });
        return table;
    }

    static Gdb::Row_cursor row(Gdb::Table& table, std::int64_t object_id)
    {
        Gdb::Query_filter filter("*", "OBJECTID = " + std::to_string(object_id), "");
        Gdb::Row_cursor cursor = table.search(filter);
        // Moves onto the row, since a cursor's attachment calls work on its current row. A missing
        // row is reported, but the cursor is still returned.
        EXPECT_TRUE(cursor->next_row());
        return cursor;
    }
};

TEST_F(Table_attachments, a_row_cursor_edits_the_attachments_of_its_row)
{
    auto table = parcels_with_attachments(false);
    auto south = row(*table, 2);
    Gdb::Attachment photo("south.jpg", "image/jpeg", bytes(12));
    south.add_attachment(photo);
    // Linked by the row's GlobalID, which the row cursor knows.
    EXPECT_EQ(query("select count(*) from Parcels__ATTACH A join Parcels P on A.REL_GLOBALID = P.GlobalID "
                    "where P.OBJECTID = 2 and A.ATTACHMENTID = "
                  + std::to_string(photo.id)),
        "1");
    auto listed = south.query_attachments();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].data(), bytes(12));
    EXPECT_TRUE(row(*table, 1).query_attachments().empty());

    // Only the name changes; the check below still finds 12 bytes.
    listed[0].name = "south-2.jpg";
    listed[0].parent_object_id = 2;
    south.update_attachment(listed[0]);
    EXPECT_EQ(query("select ATT_NAME || ':' || DATA_SIZE from Parcels__ATTACH"), "south-2.jpg:12");
    south.delete_attachment(listed[0]);
    EXPECT_EQ(query("select count(*) from Parcels__ATTACH"), "0");
    EXPECT_EQ(table->attachment_manager()->query_attachments(2).size(), 0u);

    // A table without attachments has cursors that do nothing with them.
    Gdb::Table_definition plain = owners();
    auto others = Gdb::create_table(database, plain);
    others->insert_row({ { "NAME", Gdb::Row_value("Ann") } });
    // Callers must test for null: a table without attachments has no manager at all.
    EXPECT_EQ(others->attachment_manager(), nullptr);
    auto ann = row(*others, 1);
    Gdb::Attachment ignored("a.txt", "text/plain", bytes(2));
    ann.add_attachment(ignored);
    // The id is still 0, which shows that nothing was inserted.
    EXPECT_EQ(ignored.id, 0);
    EXPECT_TRUE(ann.query_attachments().empty());
}

TEST_F(Table_attachments, an_attachment_edit_counts_as_a_change_of_its_row_and_keeps_it_from_the_purge)
{
    auto table = parcels_with_attachments(true);
    *clock.now += 1000;
    // Puts the acknowledged upload after both inserts, so the two rows start out as unchanged.
    catalog->generation = *clock.now;
    *clock.now += 1000;
    EXPECT_FALSE(table->has_row_changed_since_sync(1));
    EXPECT_FALSE(table->has_row_changed_since_sync(2));

    auto north = row(*table, 1);
    Gdb::Attachment photo("north.jpg", "image/jpeg", bytes(4));
    north.add_attachment(photo);
    // The cursor is let go before the purge deletes from the table it reads.
    north.reset();
    EXPECT_TRUE(table->has_row_changed_since_sync(1));
    EXPECT_FALSE(table->has_row_changed_since_sync(2));

    // North stays with its unacknowledged attachment; South goes.
    std::vector<std::int64_t> purged;
    // Fills the list with the object ids it deleted.
    table->purge_unedited_rows(purged);
    EXPECT_EQ(purged, (std::vector<std::int64_t> { 2 }));
    EXPECT_EQ(query("select group_concat(NAME) from Parcels"), "North");
    EXPECT_EQ(query("select group_concat(ATT_NAME) from Parcels__ATTACH"), "north.jpg");

    // Once acknowledged the attachment no longer holds its row back, and the
    // attachment whose parent went is purged with it.
    *clock.now += 1000;
    catalog->generation = *clock.now;
    // Emptied so that the next check sees the ids of the second purge alone.
    purged.clear();
    table->purge_unedited_rows(purged);
    EXPECT_EQ(purged, (std::vector<std::int64_t> { 1 }));
    EXPECT_EQ(query("select count(*) from Parcels__ATTACH"), "0");
}

TEST_F(Table_attachments, emptying_a_table_empties_its_attachment_table)
{
    auto table = parcels_with_attachments(true);
    auto north = row(*table, 1);
    Gdb::Attachment photo("north.jpg", "image/jpeg", bytes(4));
    north.add_attachment(photo);
    north.reset();
    table->delete_all_rows();
    EXPECT_EQ(query("select count(*) from Parcels"), "0");
    EXPECT_EQ(query("select count(*) from Parcels__ATTACH"), "0");
}

TEST_F(Table_attachments, an_alter_keeps_the_attachments_in_step)
{
    auto table = parcels_with_attachments(false);
    // One copy collects all the changes below, and each alter_table call receives the complete
    // wanted state, not a difference.
    Gdb::Table_definition definition = table->definition();

    // Change tracking reaches the attachment table.
    definition.set_change_tracked(true);
    Gdb::alter_table(database, definition);
    // The test alters only Parcels; the attachment table has to follow, along with its _evw view
    // and its gdb_from_date column.
    EXPECT_TRUE(open("Parcels__ATTACH")->definition().is_change_tracked());
    EXPECT_TRUE(Gdb::table_or_view_exists(*database, "Parcels__ATTACH_evw"));
    EXPECT_EQ(query("select count(*) from pragma_table_info('Parcels__ATTACH') where name = 'gdb_from_date'"), "1");
    definition.set_change_tracked(false);
    Gdb::alter_table(database, definition);
    EXPECT_FALSE(open("Parcels__ATTACH")->definition().is_change_tracked());
    // The relationship catalog keeps its own definition of the attachment table, which must follow
    // as well.
    EXPECT_FALSE(relationships->definitions.at("Parcels__ATTACH").is_change_tracked());

    // A renamed table's manager follows the new name.
    ASSERT_NE(table->attachment_manager(), nullptr);
    definition.set_name("Lots");
    // The table object was opened under the old name and is used on without being reopened.
    Gdb::alter_table(database, definition);
    Gdb::Attachment plan("plan.pdf", "application/pdf", bytes(3));
    row(*table, 1).add_attachment(plan);
    EXPECT_EQ(table->attachment_manager()->query_attachments(1).size(), 1u);

    // Attachments switched off, then on again: the manager goes and comes.
    definition.set_has_attachments(false);
    Gdb::alter_table(database, definition);
    // The alter takes the manager away from the open table, so a pointer fetched earlier must not
    // be relied on after it.
    EXPECT_EQ(table->attachment_manager(), nullptr);
    EXPECT_TRUE(row(*table, 1).query_attachments().empty());
    definition.set_has_attachments(true);
    Gdb::alter_table(database, definition);
    ASSERT_NE(table->attachment_manager(), nullptr);
    // The new schema takes its name from the renamed table, not from Parcels.
    EXPECT_EQ(table->attachment_manager()->attachment_table_name(), "Lots__ATTACH");
}

TEST_F(Table_attachments, an_alter_refreshes_the_key_fields_of_open_relationship_classes)
{
    Gdb::Table_definition parcel_definition = parcels(false);
    Gdb::create_table(database, parcel_definition);
    // The destination starts without a GlobalID, so there is a key field to appear later.
    Gdb::Table_definition definition = without_global_id(owners());
    Gdb::create_table(database, definition);
    auto relationship
        = Gdb::create_relationship_class(database, link("ParcelOwners", Gdb::Relationship_cardinality::one_to_many));
    // Run once before the alter so that the relationship has already worked with its tables; the
    // empty field name below is then the state that the alter has to replace.
    relationship->query_related_rows("Parcels", { 1 }, nullptr).reset();
    EXPECT_EQ(relationship->destination_global_id_field(), "");

    // SQLite adds no unique column in place: the GlobalID comes with a
    // rebuild, here the one that switches change tracking on.
    definition.add_field(Gdb::Field_definition("OwnerGUID", Gdb::Value_type::global_id, 0), Gdb::Add_field_mode::fail);
    definition.set_change_tracked(true);
    Gdb::alter_table(database, definition);
    // The same relationship object reports the new field without being opened again, and the two
    // fields the alter did not touch keep their values.
    EXPECT_EQ(relationship->destination_global_id_field(), "OwnerGUID");
    EXPECT_EQ(relationship->destination_object_id_field(), "OBJECTID");
    EXPECT_EQ(relationship->origin_global_id_field(), "GlobalID");
}

} // namespace Attachment_manager_test
