// Hostile sub-layer JSON: deep nesting, huge lists and numbers, all read in
// bounded time and stack, with the documented absent-member results.

#include "features/DrawingInfo.h"
#include "features/DynamicLayerInfo.h"
#include "features/JoinTableDataSource.h"
#include "features/LabelingInfo.h"
#include "features/LayerDataSource.h"
#include "features/LayerInfo.h"
#include "features/source_nesting.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace VexaRuntimeQt;

namespace {

// A data-layer source holding `joins` joins, each the left side of the one
// around it.
QString nested_joins(int joins)
{
    QString text;
    for (int i = 0; i < joins; ++i)
        text += R"({"type":"dataLayer","dataSource":{"type":"joinTable","leftTableKey":"k","leftTableSource":)";
    text += R"({"type":"mapLayer","mapLayerId":1})";
    for (int i = 0; i < joins; ++i)
        text += "}}";
    return text;
}

// Source levels below a layer source, the layer source counted.
int source_depth(const QString& written)
{
    return written.count(QStringLiteral(R"("type":)"));
}

} // namespace

TEST(SubLayerBadInputTest, SourcesNestedTooDeepReadAsEmpty)
{
    // 20 joins are 41 source levels: read whole and written back.
    LayerDataSource shallow;
    shallow.fromJson(nested_joins(20));
    EXPECT_EQ(source_depth(shallow.toJson()), 41);
    LayerDataSource again;
    again.fromJson(shallow.toJson());
    EXPECT_EQ(again.toJson(), shallow.toJson());

    // 40 joins are 81 levels: the source at level 65 reads nothing, so the
    // written document stops there.
    LayerDataSource deep;
    deep.fromJson(nested_joins(40));
    EXPECT_EQ(source_depth(deep.toJson()), max_source_nesting + 1);

    // 10^4 levels exceed what the JSON reader takes at all: no crash, and
    // in bounded time.
    QElapsedTimer timer;
    timer.start();
    LayerInfo info;
    info.fromJson(QStringLiteral(R"({"id":3,"source":)") + nested_joins(10000) + "}");
    DynamicLayerInfo dynamic;
    dynamic.fromJson(QStringLiteral(R"({"id":3,"source":)") + nested_joins(10000) + "}");
    EXPECT_LE(source_depth(info.toJson()), max_source_nesting);
    EXPECT_LT(timer.elapsed(), 20000);
}

TEST(SubLayerBadInputTest, TenThousandLabelClasses)
{
    QString text = R"({"showLabels":true,"labelingInfo":[)";
    for (int i = 0; i < 10000; ++i)
        text += QStringLiteral(R"({"labelPlacement":"vexaServerLinePlacementAboveAlong","where":"A = %1"},)").arg(i);
    text.chop(1);
    text += "]}";
    DrawingInfo info;
    info.fromJson(text);
    ASSERT_EQ(info.labelingInfo().size(), 10000);
    EXPECT_EQ(info.labelingInfo().last()->where(), "A = 9999");
    const QString written = info.toJson();
    DrawingInfo again;
    again.fromJson(written);
    EXPECT_EQ(again.toJson(), written);
    info.fromJson(R"({"labelingInfo":[]})");
    EXPECT_TRUE(info.labelingInfo().isEmpty());
    EXPECT_TRUE(info.findChildren<QObject*>().size() < 5);
}

TEST(SubLayerBadInputTest, MembersOfTheWrongKindReadAsAbsent)
{
    DynamicLayerInfo info(4, nullptr);
    info.fromJson(R"({"id":[1],"definitionExpression":{"a":1},"source":"mapLayer","drawingInfo":[1],)"
                  R"("layerTimeOptions":7})");
    EXPECT_EQ(info.layerId(), 0);
    EXPECT_EQ(info.definitionExpression(), "");
    EXPECT_EQ(info.toJson(), R"({"id":0,"source":{"mapLayerId":4,"type":"mapLayer"}})");

    JoinTableDataSource join;
    join.fromJson(R"({"leftTableSource":[{"type":"mapLayer"}],"rightTableSource":"x","joinType":1,"leftTableKey":2})");
    EXPECT_EQ(join.toJson(), R"({"joinType":"","leftTableKey":"2","rightTableKey":"","type":"joinTable"})");
}
