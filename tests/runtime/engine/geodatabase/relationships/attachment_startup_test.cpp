// A program that opens a file whose tables have attachments before it has
// called engine_init() or run any attachment code. The case that needs a
// process that has set nothing up runs in a fresh run of its own.

#include "Relationship_fixture.h"
#include "engine_init.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/tables/Attachment_manager_.h"
#include "support/Fresh_process.h"

namespace attachment_startup_test {

using namespace geodatabase_test;

class Attachment_startup : public Relationship_fixture
{
protected:
    // What another program wrote: Parcels with attachments, its attachment
    // table linked by the parent's object id, and the attachment
    // relationship class between them, made here without the attachment
    // code.
    void write_attachment_schema()
    {
        Gdb::Table_definition parent = without_global_id(parcels(false));
        parent.set_has_attachments(true);
        create(parent);

        Gdb::Table_definition attachments;
        attachments.set_name("Parcels__ATTACH");
        const auto add = [&](const char* name, Gdb::Value_type type, std::int32_t length) {
            attachments.add_field(type == Gdb::Value_type::blob
                    ? Gdb::Field_definition(name, type, length)
                    : Gdb::Field_definition::not_nullable(name, type, length),
                Gdb::Add_field_mode::fail);
        };
        add("ATTACHMENTID", Gdb::Value_type::object_id, 0);
        add("REL_OBJECTID", Gdb::Value_type::int64, 0);
        add("CONTENT_TYPE", Gdb::Value_type::string, 150);
        add("ATT_NAME", Gdb::Value_type::string, 250);
        add("DATA_SIZE", Gdb::Value_type::int32, 0);
        add("DATA", Gdb::Value_type::blob, 0);
        create(attachments);

        Gdb::Relationship_class_definition relationship;
        relationship.set_name("Parcels__ATTACHREL");
        relationship.set_origin_class_name("Parcels");
        relationship.set_origin_keys("OBJECTID", "REL_OBJECTID");
        relationship.set_destination_class_name("Parcels__ATTACH");
        relationship.set_cardinality(Gdb::Relationship_cardinality::one_to_many);
        relationship.set_composite(true);
        relationship.set_attachment_relationship(true);
        Gdb::create_relationship_class(database, relationship);
    }
};

// Without the manager the table would edit and delete rows as if they had no
// attachments: it refuses, naming what is missing, and writes nothing.
TEST_F(Attachment_startup, a_table_refuses_its_attachments_until_the_engine_is_set_up)
{
    if (run_in_fresh_process())
        return;
    write_attachment_schema();
    auto table = open("Parcels");
    try {
        table->attachment_manager();
        ADD_FAILURE() << "no error without engine_init()";
    } catch (const Gdb::Geodatabase_exception& error) {
        EXPECT_EQ(error.message(), "the attachments of Parcels cannot be reached: engine_init() has not been called");
    }
    const std::int64_t parcel = table->insert_row({ { "NAME", Gdb::Row_value("North") } });
    EXPECT_THROW(table->delete_all_rows(), Gdb::Geodatabase_exception);
    EXPECT_EQ(rows("select OBJECTID from Parcels"), std::vector<std::string> { std::to_string(parcel) });
}

TEST_F(Attachment_startup, a_table_reaches_its_attachments_once_the_engine_is_set_up)
{
    write_attachment_schema();
    Vexa_runtimecore::engine_init();
    auto table = open("Parcels");
    const std::int64_t parcel = table->insert_row({ { "NAME", Gdb::Row_value("North") } });
    const std::shared_ptr<Gdb::Attachment_manager_> manager = table->attachment_manager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->attachment_table_name(), "Parcels__ATTACH");
    Gdb::Attachment photo("north.jpg", "image/jpeg", { 1, 2, 3 });
    manager->add_attachment(parcel, photo);
    const std::vector<Gdb::Attachment> stored = manager->query_attachments(parcel);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].name, "north.jpg");
    EXPECT_EQ(manager->read_data(stored[0].id), (std::vector<std::uint8_t> { 1, 2, 3 }));
}

} // namespace attachment_startup_test
