// Sync replica and sync dataset definitions: their documents byte for byte,
// what each sync model writes and reads back, dataset names as stored,
// the dataset list operations, new local replicas and copies, and damaged
// documents refused with the specified errors, never read past their end.

#include "geodatabase/definitions/Sync_replica_definition.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/definitions/Relationship_class_definition.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/definitions/Workspace_definition.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/names/hex_text.h"

#include <gtest/gtest.h>

#include <memory>

namespace Sync_definition_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;

// Holds exactly what written() gives without namespaces for a table named Notes with dsid 4. Other
// tests cut this text short, swap the name in it or insert elements, and the replica document
// below embeds it, so a change here reaches them all.
const std::string table_dataset_document = "<GPSyncDataset xsi:type=\"typens:GPSyncDataset\"><DatasetID>4</DatasetID>"
                                           "<DatasetName>Notes</DatasetName><DatasetType>vexaDTTable</DatasetType>"
                                           "<Direction>vexaSyncDirectionBidirectional</Direction>"
                                           "<UseGeometry>true</UseGeometry><Where></Where>"
                                           "<IncludeRelated>true</IncludeRelated>"
                                           "<QueryOption>vexaRowsTypeFilter</QueryOption></GPSyncDataset>";

// Must stay below table_dataset_document: strings in one source file are initialised in the order
// they are defined, and this one is joined from the other. The four generations 9, 8, 7 and 6 all
// differ, so a reader or writer that mixed up two of them would show.
const std::string replica_document
    = "<typens:GPSyncReplica xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:typens=\"http://www.vexa.com/schemas/Vexa/10.1\" "
      "xsi:type=\"typens:GPSyncReplica\"><ReplicaName>local replica</ReplicaName><ID>3</ID>"
      "<ReplicaID>{0123ABCD-4567-489A-BCDE-F0123456789A}</ReplicaID><ServiceName>Parcels</ServiceName>"
      "<Owner></Owner><Role>vexaReplicaRoleChild</Role><SyncModel>vexaSyncModelPerReplica</SyncModel>"
      "<Direction>vexaSyncDirectionUpload</Direction><CreationDate>2015-07-04T10:20:30.250000</CreationDate>"
      "<LastSyncDate>1970-01-01T00:00:00.000000</LastSyncDate><ReplicaServerGen>9</ReplicaServerGen>"
      "<ReplicaClientDownloadGen>8</ReplicaClientDownloadGen><ReplicaClientUploadGen>7</ReplicaClientUploadGen>"
      "<ReplicaClientAcknowledgeUploadGen>6</ReplicaClientAcknowledgeUploadGen>"
      "<ReturnsAttachments>true</ReturnsAttachments><SpatialRelation>vexaSpatialRelIntersects</SpatialRelation>"
      // Query_geometry writes an empty element for no geometry.
      "<QueryGeometry /><GPSyncDatasets xsi:type=\"typens:ArrayOfGPSyncDataset\">"
    + table_dataset_document + "</GPSyncDatasets></typens:GPSyncReplica>";

// Gives back a string of its own, because the writer and the text it holds end with this function.
// The flag goes straight to write_xml and decides between the prefixed root with namespace
// declarations and the bare root.
std::string written(const Gdb::Item_definition& definition, bool with_namespaces)
{
    Gdb::Xml_item_writer writer;
    definition.write_xml(writer, with_namespaces);
    return std::string(writer.text());
}

// Serves both sync definition types, which share the read_xml call. The buffer is freed on return,
// so a definition that kept pointers into the document instead of its own strings would be caught
// by the later checks under the sanitizer.
template <typename Definition>
Definition read(const std::string& document)
{
    // A copy on the heap of exactly the document's size lets the address
    // sanitizer see a read past its end.
    const std::unique_ptr<char[]> text(new char[document.size() == 0 ? 1 : document.size()]);
    // An empty document copies nothing into the one char allocated for it, and the reader is still
    // opened with length 0.
    std::copy(document.begin(), document.end(), text.get());
    Gdb::Xml_item_reader reader;
    reader.open(text.get(), document.size());
    Definition definition;
    definition.read_xml(reader);
    return definition;
}

// The dsid 4 turns up as DatasetID 4 in the expected dataset document. The geometry field is what
// makes the result a feature class instead of a plain table.
Gdb::Table_definition table(const std::string& name, bool with_geometry)
{
    Gdb::Table_definition definition;
    definition.set_name(name);
    definition.set_dsid(4);
    definition.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 4), Gdb::Add_field_mode::fail);
    if (with_geometry)
        definition.add_field(Gdb::Field_definition("SHAPE", Gdb::Value_type::geometry, 0), Gdb::Add_field_mode::fail);
    return definition;
}

// The name goes in as given, with its letter case and any quotes, which the tests of name matching
// depend on.
Gdb::Sync_dataset_definition dataset_named(const std::string& name)
{
    Gdb::Sync_dataset_definition dataset = Gdb::Sync_dataset_definition::from_table(table(name, false), 2);
    return dataset;
}

// The dataset type follows from both the definition and the item type passed in: 2 with no
// geometry gives a table, 2 with geometry a feature class, and 6 or a relationship class
// definition gives a relationship class.
TEST(Sync_dataset_definition, from_table_writes_the_documents_of_each_dataset_type)
{
    EXPECT_EQ(
        written(Gdb::Sync_dataset_definition::from_table(table("Notes", false), 2), false), table_dataset_document);

    // Same item type 2 as for Notes; the SHAPE field alone turns the written type into a feature
    // class.
    const std::string feature_class
        = written(Gdb::Sync_dataset_definition::from_table(table("Parcels", true), 2), false);
    EXPECT_NE(feature_class.find("<DatasetType>vexaDTFeatureClass</DatasetType>"), std::string::npos);
    EXPECT_EQ(feature_class.find("RelExtractDirection"), std::string::npos);

    Gdb::Relationship_class_definition relationship;
    relationship.set_name("ParcelOwners");
    // Either sign is enough for item type 6: the first dataset comes from a relationship class
    // definition although 2 is passed, the second from a plain table although only the argument
    // says 6.
    for (const auto& dataset : { Gdb::Sync_dataset_definition::from_table(relationship, 2),
             Gdb::Sync_dataset_definition::from_table(table("Links", false), 6) }) {
        EXPECT_EQ(dataset.dataset_item_type(), 6);
        // The empty RelExtractDirection has to follow Where directly, and it is written even
        // though it has no value. The feature class above must not have it at all.
        EXPECT_NE(written(dataset, false).find("<Where></Where><RelExtractDirection></RelExtractDirection>"),
            std::string::npos);
    }

    // The message is checked too, so EXPECT_THROW would not do. FAIL leaves the test at once if
    // nothing is thrown.
    try {
        Gdb::Sync_dataset_definition::from_table(Gdb::Workspace_definition(), 2);
        FAIL() << "a workspace is no dataset";
    } catch (const Common::Not_implemented_exception& error) {
        EXPECT_EQ(error.message(), "Dataset type not supported for local replica");
    }
    // An unsupported type word can be stored without complaint; the refusal comes when the word is
    // turned into an item type.
    Gdb::Sync_dataset_definition other;
    other.DatasetType = "vexaDTTopology";
    EXPECT_THROW(other.dataset_item_type(), Common::Not_implemented_exception);
}

// Sets the elements that the plain Notes document lacks, checks their place in the text, and then
// reads them back into a fresh definition.
TEST(Sync_dataset_definition, optional_elements_and_generations_round_trip)
{
    Gdb::Sync_dataset_definition dataset = dataset_named("Parcels");
    // Zero is a real layer id and must be written as such, not taken for a missing value.
    dataset.LayerID = 0;
    // The ampersand has to be escaped as &amp; in the document and come back as a single
    // character.
    dataset.LayerName = "Parcels & lots";
    dataset.Direction = 2;
    dataset.ReplicaServerGen = 5;
    dataset.ReplicaClientDownloadGen = 6;
    dataset.ReplicaClientUploadGen = 7;
    dataset.ReplicaClientAcknowledgeUploadGen = 8;
    dataset.HasAttachments = true;
    const std::string document = written(dataset, true);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the document begins with this text.
    EXPECT_EQ(document.rfind("<typens:GPSyncDataset xmlns:xsi=", 0), 0u);
    EXPECT_NE(document.find("xsi:type=\"typens:GPSyncDataset\"><DatasetID>"), std::string::npos);
    // One long piece is searched for instead of several short ones, so the order of the elements
    // and the absence of anything between them are checked as well.
    EXPECT_NE(document.find("<LayerID>0</LayerID><LayerName>Parcels &amp; lots</LayerName>"
                            "<Direction>vexaSyncDirectionDownload</Direction><ReplicaServerGen>5</ReplicaServerGen>"
                            "<ReplicaClientDownloadGen>6</ReplicaClientDownloadGen>"
                            "<ReplicaClientUploadGen>7</ReplicaClientUploadGen>"
                            "<ReplicaClientAcknowledgeUploadGen>8</ReplicaClientAcknowledgeUploadGen>"),
        std::string::npos);
    EXPECT_NE(
        document.find("</QueryOption><HasAttachments>true</HasAttachments></typens:GPSyncDataset>"), std::string::npos);

    const auto back = read<Gdb::Sync_dataset_definition>(document);
    EXPECT_EQ(back.LayerID, 0);
    EXPECT_EQ(back.LayerName, "Parcels & lots");
    EXPECT_EQ(back.Direction, 2);
    EXPECT_EQ(back.ReplicaServerGen, 5);
    EXPECT_EQ(back.ReplicaClientDownloadGen, 6);
    EXPECT_EQ(back.ReplicaClientUploadGen, 7);
    EXPECT_EQ(back.ReplicaClientAcknowledgeUploadGen, 8);
    EXPECT_TRUE(back.HasAttachments);
    EXPECT_FALSE(back.IsAttachment);
    // Writing what was read must give the same bytes, which also covers the fields that are not
    // compared one by one above.
    EXPECT_EQ(written(back, true), document);

    // Without a server generation none of the four is written; reading sets
    // the server generation to 0 and keeps the others.
    dataset.ReplicaServerGen = 0;
    const std::string without = written(dataset, false);
    // The four generation elements all end in Gen, so this one search rules out every one of them.
    EXPECT_EQ(without.find("Gen>"), std::string::npos);
    // Starts with values other than zero, so that a generation the reader resets can be told from
    // one it leaves alone. The read helper cannot serve here because it fills a new definition.
    Gdb::Sync_dataset_definition target;
    target.ReplicaServerGen = 3;
    target.ReplicaClientUploadGen = 11;
    Gdb::Xml_item_reader reader;
    reader.open(without.data(), without.size());
    target.read_xml(reader);
    EXPECT_EQ(target.ReplicaServerGen, 0);
    EXPECT_EQ(target.ReplicaClientUploadGen, 11);
}

// A stored name may carry a qualifier, quotes or both. Reading must split at a dot only outside
// quotes, and must resolve XML escapes before it does so.
TEST(Sync_dataset_definition, stored_names_read_back_bare_and_only_one_attachment_flag_counts)
{
    struct Case
    {
        std::string stored;
        std::string name;
    };
    // In the third case the escapes first become quotes, main."A.B"; then the qualifier main and
    // the quotes go, and A.B stays whole because its dot is inside the quotes.
    for (const Case& c : { Case { "main.Parcels", "Parcels" }, Case { "\"Parcels.old\"", "Parcels.old" },
             Case { "main.&quot;A.B&quot;", "A.B" }, Case { "Plain", "Plain" } }) {
        std::string document = table_dataset_document;
        // The first Notes in the document is the text of DatasetName, and 5 is its length.
        document.replace(document.find("Notes"), 5, c.stored);
        EXPECT_EQ(read<Gdb::Sync_dataset_definition>(document).name(), c.name) << c.stored;
    }
    // With both flags in the document, IsAttachment wins and HasAttachments reads as false.
    std::string both = table_dataset_document;
    both.insert(
        both.find("</GPSyncDataset>"), "<IsAttachment>true</IsAttachment><HasAttachments>true</HasAttachments>");
    const auto dataset = read<Gdb::Sync_dataset_definition>(both);
    EXPECT_TRUE(dataset.IsAttachment);
    EXPECT_FALSE(dataset.HasAttachments);
}

// Reads the fixed document, checks the values in memory and writes them again. The comparison of
// bytes at the end catches lost elements, a changed order and changed number or date formats.
TEST(Sync_replica_definition, per_replica_document_byte_for_byte_and_back)
{
    const auto replica = read<Gdb::Sync_replica_definition>(replica_document);
    EXPECT_EQ(replica.name(), "local replica");
    EXPECT_EQ(replica.dsid(), 3);
    EXPECT_EQ(Gdb::guid_to_string(replica.ReplicaID, true), "{0123ABCD-4567-489A-BCDE-F0123456789A}");
    EXPECT_EQ(replica.Direction, 1);
    // Dates are held as milliseconds since 1970 in UTC: 16620 days and 37230 seconds make
    // 1436005230 seconds, and the fraction .250000 adds 250 milliseconds.
    EXPECT_EQ(replica.CreationDate, 1436005230250);
    EXPECT_EQ(replica.ReplicaServerGen, 9);
    EXPECT_EQ(replica.ReplicaClientDownloadGen, 8);
    EXPECT_EQ(replica.ReplicaClientUploadGen, 7);
    EXPECT_EQ(replica.ReplicaClientAcknowledgeUploadGen, 6);
    EXPECT_TRUE(replica.ReturnsAttachments);
    ASSERT_EQ(replica.dataset_list().size(), 1u);
    EXPECT_EQ(replica.dataset_list()[0].name(), "Notes");
    EXPECT_EQ(written(replica, true), replica_document);

    // The bare form reads too; a lower-case ReplicaID is written upper case.
    std::string bare = written(replica, false);
    // Without namespaces the root loses its typens prefix and the xmlns declarations, but keeps
    // its xsi:type.
    EXPECT_EQ(bare.rfind("<GPSyncReplica xsi:type=\"typens:GPSyncReplica\"><ReplicaName>", 0), 0u);
    bare.replace(bare.find("0123ABCD"), 8, "0123abcd");
    EXPECT_EQ(written(read<Gdb::Sync_replica_definition>(bare), true), replica_document);
}

// The replica still holds the generations 9 to 6 when the model is changed, so their absence from
// the text comes from the model and not from zero values.
TEST(Sync_replica_definition, per_layer_model_writes_no_replica_generations)
{
    auto replica = read<Gdb::Sync_replica_definition>(replica_document);
    replica.SyncModel = 1;
    const std::string document = written(replica, true);
    EXPECT_NE(document.find("<SyncModel>vexaSyncModelPerLayer</SyncModel>"), std::string::npos);
    // Searching the whole document works because the embedded Notes dataset has no generations of
    // its own, which would use the same element name.
    EXPECT_EQ(document.find("<ReplicaServerGen>"), std::string::npos);
    const auto back = read<Gdb::Sync_replica_definition>(document);
    EXPECT_EQ(back.SyncModel, 1);
    EXPECT_EQ(back.ReplicaServerGen, 0);
    EXPECT_EQ(back.ReplicaClientUploadGen, 0);

    // Any other model word is the per-replica model, whose generations are
    // then required.
    std::string other = replica_document;
    // The word for the per-layer model in lower case is not recognised, so model words are
    // compared with their letter case. The document still has its four generations, which lets the
    // read succeed.
    other.replace(other.find("vexaSyncModelPerReplica"), 23, "vexasyncmodelperlayer");
    EXPECT_EQ(read<Gdb::Sync_replica_definition>(other).SyncModel, 0);
}

// Unlike an unknown model word, an unknown direction has no fallback: reading and writing both
// refuse it.
TEST(Sync_replica_definition, direction_words_are_exact)
{
    // Covers wrong letter case, a trailing blank, an empty element and a missing prefix. The first
    // match in the document is the replica's own direction; the dataset's comes later and is a
    // different word.
    for (const char* word : { "vexasyncdirectionupload", "vexaSyncDirectionUpload ", "", "Upload" }) {
        std::string document = replica_document;
        document.replace(document.find("vexaSyncDirectionUpload"), 23, word);
        EXPECT_THROW(read<Gdb::Sync_replica_definition>(document), Common::Internal_error_exception) << word;
    }
    auto replica = read<Gdb::Sync_replica_definition>(replica_document);
    // No direction word belongs to 5, so the writer throws instead of leaving out the element or
    // writing a number.
    replica.Direction = 5;
    EXPECT_THROW(written(replica, true), Common::Internal_error_exception);
}

// A dataset is found by its whole name with letter case and surrounding quotes ignored. A
// duplicate is reported by a false return, not by an exception.
TEST(Sync_replica_definition, dataset_names_match_without_case_or_quotes)
{
    Gdb::Sync_replica_definition replica;
    EXPECT_TRUE(replica.add_dataset(dataset_named("Parcels")));
    EXPECT_FALSE(replica.add_dataset(dataset_named("PARCELS")));
    EXPECT_FALSE(replica.add_dataset(dataset_named("\"parcels\"")));
    // Parcel is only the beginning of Parcels, so it counts as a new name.
    EXPECT_TRUE(replica.add_dataset(dataset_named("Parcel")));
    EXPECT_TRUE(replica.add_dataset(dataset_named("Owners")));
    EXPECT_TRUE(replica.has_dataset("'OWNERS'"));

    // Shows that for an unknown name the exception comes before the callback has run.
    bool called = false;
    try {
        replica.with_dataset("Roads", [&](Gdb::Sync_dataset_definition&) { called = true; });
        FAIL() << "Roads is not listed";
    } catch (const Gdb::Replica_does_not_exist_exception& error) {
        EXPECT_EQ(error.code(), 3061);
        EXPECT_STREQ(error.what(), "There is no sync replica associated with this database.");
    }
    EXPECT_FALSE(called);
    // The callback gets the listed dataset itself, not a copy: the layer id set here is seen
    // through find_dataset afterwards.
    replica.with_dataset("owners", [](Gdb::Sync_dataset_definition& dataset) { dataset.LayerID = 2; });
    EXPECT_EQ(replica.find_dataset("Owners")->LayerID, 2);

    // Removes Parcel and must leave Parcels in place. Removing Roads, which is not listed, does
    // nothing and does not throw. The two that remain keep the order in which they were added.
    replica.remove_dataset("PARCEL");
    replica.remove_dataset("Roads");
    ASSERT_EQ(replica.datasets().size(), 2u);
    EXPECT_EQ(replica.datasets()[0].name(), "Parcels");
    EXPECT_EQ(replica.datasets()[1].name(), "Owners");
}

// The arguments are the service name, the sync model, a starting generation and a clock. The clock
// is passed in so that the times can be checked exactly.
TEST(Sync_replica_definition, new_local_replica_by_model)
{
    const Gdb::Sync_replica_definition::Clock clock = [] { return std::int64_t { 1'600'000'000'000 }; };
    const auto per_replica = Gdb::Sync_replica_definition::new_local_replica("Parcels", 0, 0, clock);
    EXPECT_EQ(per_replica.name(), "local replica");
    EXPECT_EQ(per_replica.previous_name(), "");
    EXPECT_EQ(per_replica.ServiceName, "Parcels");
    // With 0 as the starting generation the client generations are set one second before the
    // clock: 1600000000000 less 1000 milliseconds.
    EXPECT_EQ(per_replica.ReplicaClientUploadGen, 1'599'999'999'000);
    EXPECT_EQ(per_replica.ReplicaClientAcknowledgeUploadGen, 1'599'999'999'000);
    EXPECT_EQ(per_replica.ReplicaServerGen, 0);
    EXPECT_EQ(per_replica.CreationDate, 1'600'000'000'000);
    // The id has the form of a random UUID: the high half of byte 6 is the version, 4, and the top
    // two bits of byte 8 are the variant, binary 10.
    EXPECT_EQ(per_replica.ReplicaID[6] >> 4, 4);
    EXPECT_EQ(per_replica.ReplicaID[8] & 0xC0, 0x80);

    // A starting generation other than 0 is taken as it is. The clock is the same as before, so
    // the differing ids also show that the id does not depend on time alone.
    const auto moment = Gdb::Sync_replica_definition::new_local_replica("Parcels", 0, 42, clock);
    EXPECT_EQ(moment.ReplicaClientUploadGen, 42);
    EXPECT_NE(moment.ReplicaID, per_replica.ReplicaID);

    // The per-layer model keeps no generations on the replica, so the 42 is ignored and both stay
    // 0.
    const auto per_layer = Gdb::Sync_replica_definition::new_local_replica("Parcels", 1, 42, clock);
    EXPECT_EQ(per_layer.SyncModel, 1);
    EXPECT_EQ(per_layer.ReplicaClientUploadGen, 0);
    EXPECT_EQ(per_layer.ReplicaClientAcknowledgeUploadGen, 0);
}

// Assignment replaces everything except the memory of the former name: the target's own name
// before the assignment becomes its previous name.
TEST(Sync_replica_definition, assignment_carries_every_field_and_keeps_the_old_name)
{
    const auto source = read<Gdb::Sync_replica_definition>(replica_document);
    Gdb::Sync_replica_definition target;
    target.set_name("old");
    target = source;
    EXPECT_EQ(target.name(), "local replica");
    EXPECT_EQ(target.previous_name(), "old");
    EXPECT_TRUE(target.ReturnsAttachments);
    EXPECT_EQ(target.SpatialRelation, "vexaSpatialRelIntersects");
    EXPECT_EQ(written(target, true), replica_document);

    // The same rule holds for a dataset, whose former name must survive assignment from one in
    // another replica's list.
    Gdb::Sync_dataset_definition dataset;
    dataset.set_name("before");
    dataset = source.dataset_list()[0];
    EXPECT_EQ(dataset.previous_name(), "before");
    EXPECT_EQ(written(dataset, false), table_dataset_document);
}

// Refused with one of the specified kinds; any other exception escapes the
// test as a failure.
void expect_replica_refused(const std::string& document)
{
    // Stays false if the read returns normally, so a damaged document that is accepted fails the
    // check below.
    bool refused = false;
    try {
        read<Gdb::Sync_replica_definition>(document);
    } catch (const Gdb::Bad_xml_exception&) {
        refused = true;
    } catch (const Common::Invalid_argument_exception&) {
        refused = true;
    } catch (const Common::Internal_error_exception&) {
        refused = true;
    }
    EXPECT_TRUE(refused) << document;
}

TEST(Sync_replica_definition, damaged_documents_are_refused)
{
    // Tries each beginning of the document, from the empty text to all but the last character. The
    // complete document is left out because it is valid.
    for (std::size_t length = 0; length < replica_document.size(); ++length)
        expect_replica_refused(replica_document.substr(0, length));
    // For a dataset alone, a cut at any place must give the XML error; the other two kinds are not
    // accepted here.
    for (std::size_t length = 0; length < table_dataset_document.size(); ++length)
        EXPECT_THROW(
            read<Gdb::Sync_dataset_definition>(table_dataset_document.substr(0, length)), Gdb::Bad_xml_exception)
            << length;

    // Elements out of order.
    std::string swapped = replica_document;
    swapped.replace(swapped.find("<ServiceName>Parcels</ServiceName><Owner></Owner>"), 48,
        "<Owner></Owner><ServiceName>Parcels</ServiceName>");
    EXPECT_THROW(read<Gdb::Sync_replica_definition>(swapped), Gdb::Bad_xml_exception);
    std::string no_datasets = replica_document;
    // Start and end tags are both changed, so the document stays well-formed. Only the letter case
    // of one name is wrong, which shows that element names are compared exactly.
    no_datasets.replace(no_datasets.find("<GPSyncDatasets"), 15, "<GPSyncDataSets");
    no_datasets.replace(no_datasets.find("</GPSyncDatasets>"), 17, "</GPSyncDataSets>");
    EXPECT_THROW(read<Gdb::Sync_replica_definition>(no_datasets), Gdb::Bad_xml_exception);

    // In turn: a last group one digit short, braces with nothing between them, no braces but an
    // extra letter, and a G, which is no hexadecimal digit.
    for (const char* id : { "{0123ABCD-4567-489A-BCDE-F0123456789}", "{}", "0123ABCD-4567-489A-BCDE-F0123456789AX",
             "{0123ABCG-4567-489A-BCDE-F0123456789A}" }) {
        std::string document = replica_document;
        document.replace(document.find("{0123ABCD-4567-489A-BCDE-F0123456789A}"), 38, id);
        EXPECT_THROW(read<Gdb::Sync_replica_definition>(document), Gdb::Bad_xml_exception) << id;
    }
    // A month 13, a day that falls in the gap of the change from the Julian to the Gregorian
    // calendar in October 1582, and plain text. The XML itself is intact, so the error is about
    // the value.
    for (const char* date : { "2015-13-04T10:20:30.250000", "1582-10-10T00:00:00.000000", "yesterday" }) {
        std::string document = replica_document;
        document.replace(document.find("2015-07-04T10:20:30.250000"), 26, date);
        EXPECT_THROW(read<Gdb::Sync_replica_definition>(document), Common::Invalid_argument_exception) << date;
    }
}

// Adds to the Notes dataset already in the document, which makes 10001. T9999 at the end shows
// that the order of adding survives writing and reading.
TEST(Sync_replica_definition, ten_thousand_datasets_round_trip)
{
    Gdb::Sync_replica_definition replica = read<Gdb::Sync_replica_definition>(replica_document);
    for (int i = 0; i < 10'000; ++i)
        replica.add_dataset(dataset_named("T" + std::to_string(i)));
    const std::string document = written(replica, true);
    const auto back = read<Gdb::Sync_replica_definition>(document);
    ASSERT_EQ(back.dataset_list().size(), 10'001u);
    EXPECT_EQ(back.dataset_list().back().name(), "T9999");
    EXPECT_EQ(written(back, true), document);
}

} // namespace Sync_definition_test
