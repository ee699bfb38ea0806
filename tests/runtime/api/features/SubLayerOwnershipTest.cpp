// Who owns what among the sub-layer values: clones are deep and outlive the
// object they were made from, readers delete the children they replace, and
// setters that take a caller's object never leave a dangling member.

#include "features/DataSource.h"
#include "features/DrawingInfo.h"
#include "features/DynamicLayerInfo.h"
#include "features/JoinTableDataSource.h"
#include "features/LabelingInfo.h"
#include "features/LayerDataSource.h"
#include "features/LayerInfo.h"
#include "features/LayerMapSource.h"
#include "features/LayerTimeOptions.h"
#include "features/QueryTableDataSource.h"
#include "features/Query_table_data_source_impl.h"

#include "core/TimeOptions.h"
#include "symbology/SimpleRenderer.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <functional>

#include <memory>

using namespace VexaRuntimeQt;

namespace {

// The two sides differ on purpose: the left nests a table inside a data layer, the right is a map
// layer, so both kinds of source are read and copied.
const QString join_json = QStringLiteral(
    R"({"type":"joinTable","joinType":"vexaLeftOuterJoin","leftTableKey":"a","rightTableKey":"b",)"
    R"("leftTableSource":{"type":"dataLayer","dataSource":{"type":"table","workspaceId":"w","dataSourceName":"l"}},)"
    R"("rightTableSource":{"type":"mapLayer","mapLayerId":4,"gdbVersion":"v"}})");

// Built from join_json when the program starts. Within one source file such objects are
// initialised in the order of their definitions, so this one has to stay below join_json.
const QString dynamic_json
    = QStringLiteral(R"({"id":2,"definitionExpression":"A > 1","source":{"type":"dataLayer","dataSource":)") + join_json
    + R"(},"drawingInfo":{"transparency":25,"showLabels":true,"labelingInfo":[{"where":"B = 1","minScale":10}],)"
      R"("renderer":{"type":"simple","symbol":{"type":"vexaSLS","style":"vexaSLSSolid","width":2}}},)"
      R"("layerTimeOptions":{"useTime":false,"timeOffset":3}})";

// Every object under the root, the root included.
int object_count(const QObject* root)
{
    // findChildren searches at every depth by default but leaves out the object it is called on,
    // hence the added 1.
    return int(root->findChildren<QObject*>().size()) + 1;
}

} // namespace

TEST(SubLayerOwnershipTest, ClonesOutliveTheObjectsTheyWereMadeFrom)
{
    // Each clone is made, its source deleted, and the clone then written and
    // cloned again: a copy that shared a member of its source would crash or
    // write another text.
    struct Case
    {
        const char* what;
        // Returns a new object without a parent, which the loop deletes itself.
        std::function<QObject*()> make;
        std::function<QObject*(const QObject*)> clone;
        std::function<QString(const QObject*)> write;
    };
    // Each maker returns its own pointer type, and std::function converts it to QObject*, which
    // lets one loop serve all the classes.
    const auto join = [] {
        auto* source = new JoinTableDataSource();
        source->fromJson(join_json);
        return source;
    };
    const auto data_layer = [] {
        auto* source = new LayerDataSource();
        source->fromJson(QStringLiteral(R"({"type":"dataLayer","dataSource":)") + join_json + "}");
        return source;
    };
    const auto dynamic = [] {
        auto* info = new DynamicLayerInfo();
        info->fromJson(dynamic_json);
        info->setVisible(false);
        return info;
    };
    const auto time_options = [] {
        auto* options = new LayerTimeOptions();
        options->fromJson(R"({"5":{"timeOffset":7}})");
        return options;
    };
    const auto drawing = [] {
        auto* info = new DrawingInfo();
        info->fromJson(R"({"transparency":40,"labelingInfo":[{"where":"C = 3"}],"renderer":{"type":"simple"}})");
        return info;
    };
    // The functions of a row belong together: the static_cast in clone and write is unchecked and
    // is valid only for the type that the same row's make creates.
    const std::vector<Case> cases {
        { "join data source", join, [](const QObject* o) { return static_cast<const DataSource*>(o)->clone(); },
            [](const QObject* o) { return static_cast<const DataSource*>(o)->toJson(); } },
        { "data-layer source", data_layer, [](const QObject* o) { return static_cast<const LayerSource*>(o)->clone(); },
            [](const QObject* o) { return static_cast<const LayerSource*>(o)->toJson(); } },
        { "dynamic layer info", dynamic,
            [](const QObject* o) { return static_cast<const DynamicLayerInfo*>(o)->clone(); },
            [](const QObject* o) { return static_cast<const LayerInfo*>(o)->toJson(); } },
        { "layer time options", time_options,
            [](const QObject* o) { return static_cast<const LayerTimeOptions*>(o)->clone(); },
            [](const QObject* o) { return static_cast<const LayerInfo*>(o)->toJson(); } },
        { "drawing info", drawing, [](const QObject* o) { return static_cast<const DrawingInfo*>(o)->clone(); },
            [](const QObject* o) { return static_cast<const DrawingInfo*>(o)->toJson(); } },
    };
    for (const Case& c : cases) {
        QObject* original = c.make();
        // Taken while the original is alive, as the text both clones must still produce after
        // their sources are gone.
        const QString written = c.write(original);
        std::unique_ptr<QObject> copy(c.clone(original));
        // The unique_ptr must be the sole owner. A clone with a parent would also be deleted by
        // that parent.
        EXPECT_EQ(copy->parent(), nullptr) << c.what;
        delete original;
        EXPECT_EQ(c.write(copy.get()), written) << c.what;
        // The second clone comes from the first, which is destroyed before the second is written,
        // so a clone must be as complete a source as an object that was read.
        std::unique_ptr<QObject> second(c.clone(copy.get()));
        copy.reset();
        EXPECT_EQ(c.write(second.get()), written) << c.what;
    }
}

TEST(SubLayerOwnershipTest, DynamicInfoCloneHasItsOwnMembersAndTheSameVisibility)
{
    DynamicLayerInfo info;
    info.fromJson(dynamic_json);
    // Set after the read and not part of dynamic_json, so the clone has to take it from the object
    // itself.
    info.setVisible(false);
    std::unique_ptr<DynamicLayerInfo> copy(info.clone());
    EXPECT_FALSE(copy->isVisible());
    // The ASSERT lines end the test on a null member, before the dereferences further down could
    // crash.
    ASSERT_NE(copy->drawingInfo(), nullptr);
    ASSERT_NE(copy->timeOptions(), nullptr);
    EXPECT_NE(copy->drawingInfo(), info.drawingInfo());
    EXPECT_NE(copy->timeOptions(), info.timeOptions());
    EXPECT_NE(copy->layerSource(), info.layerSource());
    EXPECT_EQ(copy->drawingInfo()->labelingInfo().at(0)->where(), "B = 1");
    ASSERT_NE(copy->drawingInfo()->renderer(), nullptr);
    EXPECT_NE(copy->drawingInfo()->renderer(), info.drawingInfo()->renderer());
    // Changes the clone to 9 and expects the original to keep the 3 it read from dynamic_json.
    copy->timeOptions()->setTimeOffset(9);
    EXPECT_EQ(info.timeOptions()->timeOffset(), 3);
}

TEST(SubLayerOwnershipTest, QueryTableCopyHasASpatialReferenceOfItsOwn)
{
    auto* original = new Query_table_data_source_impl();
    original->from_json(R"({"query":"q","spatialReference":{"wkid":4326},"geometryType":"vexaGeometryPoint"})");
    const QString written = original->to_json();
    // Calls the copy constructor of the implementation class directly, then deletes the original
    // before the copy is written.
    std::unique_ptr<Query_table_data_source_impl> copy(new Query_table_data_source_impl(*original));
    delete original;
    EXPECT_EQ(copy->to_json(), written);
    // Equal texts would also result if both lacked the reference, so its presence is checked too.
    // It is read as an object with wkid but written as the bare number.
    EXPECT_TRUE(written.contains(R"("spatialReference":4326)"));
}

TEST(SubLayerOwnershipTest, ReadingAgainDoesNotGrowTheObjectTree)
{
    DynamicLayerInfo info;
    info.fromJson(dynamic_json);
    // The baseline is taken after the first read, since that read creates the children. A child
    // left behind by any of the next 20 reads would raise the count.
    const int after_first = object_count(&info);
    for (int i = 0; i < 20; ++i)
        info.fromJson(dynamic_json);
    EXPECT_EQ(object_count(&info), after_first);

    LayerInfo plain;
    plain.fromJson(R"({"id":1,"source":{"type":"dataLayer","dataSource":{"type":"raster"}}})");
    const int plain_count = object_count(&plain);
    for (int i = 0; i < 20; ++i)
        plain.fromJson(R"({"id":1,"source":{"type":"dataLayer","dataSource":{"type":"raster"}}})");
    EXPECT_EQ(object_count(&plain), plain_count);

    LayerTimeOptions options;
    options.fromJson(R"({"1":{"timeOffset":1}})");
    const int options_count = object_count(&options);
    // This read names key 2 where the first named key 1, so the count also shows that nothing
    // extra remains from the earlier key.
    options.fromJson(R"({"2":{"timeOffset":2}})");
    EXPECT_EQ(object_count(&options), options_count);
}

TEST(SubLayerOwnershipTest, ReadersKeepTheCallersObjectsAlive)
{
    // A reader replaces a member it did not make without deleting it.
    QObject owner;
    auto* options = new TimeOptions(&owner);
    auto* drawing = new DrawingInfo(&owner);
    auto* source = new LayerMapSource(8, &owner);
    DynamicLayerInfo info;
    info.setTimeOptions(options);
    info.setDrawingInfo(drawing);
    info.setLayerSource(source);
    info.fromJson(dynamic_json);
    // The old objects are still alive, so a new one cannot have been given the same address, and a
    // different pointer does mean a replaced member.
    EXPECT_NE(info.timeOptions(), options);
    EXPECT_NE(info.drawingInfo(), drawing);
    EXPECT_NE(info.layerSource(), source);
    // All three are still children of owner: neither the setters took them over nor the reader
    // deleted them.
    EXPECT_EQ(owner.children().size(), 3);
}

TEST(SubLayerOwnershipTest, DeletedCallerObjectsReadNull)
{
    DynamicLayerInfo info(1, nullptr);
    auto* options = new TimeOptions();
    auto* drawing = new DrawingInfo();
    auto* source = new LayerMapSource(8, nullptr);
    info.setTimeOptions(options);
    info.setDrawingInfo(drawing);
    info.setLayerSource(source);
    delete options;
    delete drawing;
    delete source;
    EXPECT_EQ(info.timeOptions(), nullptr);
    EXPECT_EQ(info.drawingInfo(), nullptr);
    EXPECT_EQ(info.layerSource(), nullptr);
    // With its source deleted, the info writes no source at all; it does not fall back to one for
    // its layer id 1.
    EXPECT_EQ(info.toJson(), R"({"id":1})");

    DrawingInfo drawing_info;
    auto* renderer = new SimpleRenderer();
    drawing_info.setRenderer(renderer);
    // Checked before the deletion, so that the null below is known to come from the deletion and
    // not from a setter that did nothing.
    EXPECT_EQ(drawing_info.renderer(), renderer);
    delete renderer;
    EXPECT_EQ(drawing_info.renderer(), nullptr);
    EXPECT_EQ(drawing_info.toJson(), R"({"opacity":1,"scaleSymbols":false,"showLabels":true,"transparency":0})");

    // A label class handed out and deleted by the caller leaves the list.
    drawing_info.fromJson(R"({"labelingInfo":[{"where":"a"},{"where":"b"}]})");
    // The list is fetched anew for each check. One kept from before the deletion would still hold
    // the deleted pointer, while a new one has a single entry, with "b" moved to index 0.
    delete drawing_info.labelingInfo().at(0);
    ASSERT_EQ(drawing_info.labelingInfo().size(), 1);
    EXPECT_EQ(drawing_info.labelingInfo().at(0)->where(), "b");
    drawing_info.fromJson("{}");
    EXPECT_TRUE(drawing_info.labelingInfo().isEmpty());
}

TEST(SubLayerOwnershipTest, JoinOwnsTheTableSourcesItReads)
{
    // A QPointer turns null when its object is destroyed, so it can be tested after the join is
    // gone, which a plain pointer could not.
    QPointer<QObject> left;
    {
        JoinTableDataSource join;
        join.fromJson(join_json);
        const QList<LayerSource*> sources = join.findChildren<LayerSource*>(QString(), Qt::FindDirectChildrenOnly);
        EXPECT_TRUE(sources.isEmpty()); // they belong to the implementation, not the public object
        const QList<LayerSource*> all = join.findChildren<LayerSource*>();
        // One source for each side of the join. The size must be asserted before at(0), which
        // requires a valid index.
        ASSERT_EQ(all.size(), 2);
        left = all.at(0);
    }
    // The join left its scope above, and the source it had read must have been destroyed with it.
    EXPECT_TRUE(left.isNull());
}
