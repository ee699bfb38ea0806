// Dynamic sub-layer descriptions from QML's side: data and layer sources
// and their factories, layer infos with their json signal orders, the reset
// to the service's own drawing, drawing and labeling infos, and the label
// placement names.

#include "MapFixture.h"
#include "SignalOrder.h"

#include "LogCapture.h"

#include "layers/QmlDataSourceFactory.h"
#include "layers/QmlDrawingInfo.h"
#include "layers/QmlDynamicLayerInfo.h"
#include "layers/QmlLabelingInfo.h"
#include "layers/QmlLayerDataSource.h"
#include "layers/QmlLayerMapSource.h"
#include "layers/QmlLayerRelationship.h"
#include "layers/QmlLayerSourceFactory.h"
#include "layers/QmlLayerTimeOptions.h"
#include "layers/QmlTableDataSource.h"
#include "values/QmlTimeOptions.h"

#include "features/DataSource.h"
#include "features/Data_source_impl.h"
#include "features/LayerSource.h"
#include "features/Layer_source_impl.h"

#include <QMetaEnum>
#include <QQmlListReference>
#include <QSignalSpy>

TEST_F(MapFixture, layerDataSourceKeepsTheDataSourceWritten)
{
    // The object belongs to the fixture, which lets go of it when objects is cleared further down.
    auto* table = make<QmlTableDataSource>(QStringLiteral(
        "TableDataSource { json: ({ type: \"table\", workspaceId: \"w1\", dataSourceName: \"roads\" }) }"));
    ASSERT_TRUE(table);
    QmlLayerDataSource layerSource;
    EXPECT_EQ(layerSource.layerSourceType(), QmlEnums::LayerSourceTypeDataLayer);
    EXPECT_EQ(layerSource.dataSource(), nullptr);
    QSignalSpy changed(&layerSource, &QmlLayerDataSource::dataSourceChanged);
    layerSource.setDataSource(table);
    // Each read hands out a wrapper that the caller has to own. Its class follows the kind of the
    // stored source, which is why the cast to the table type must succeed.
    std::unique_ptr<QmlDataSource> read(layerSource.dataSource());
    ASSERT_TRUE(qobject_cast<QmlTableDataSource*>(read.get()));
    EXPECT_EQ(read->dataSourceType(), QmlEnums::DataSourceTypeTable);
    EXPECT_EQ(read->json(), table->json());
    EXPECT_EQ(read->json().value("dataSourceName"), QVariant("roads"));
    EXPECT_EQ(layerSource.json().value("dataSource").toMap(), table->json());

    // The layer source holds its own copy: the written wrapper may go.
    objects.clear();
    // The variable table must not be used from here on, so the check goes through the layer source
    // alone.
    std::unique_ptr<QmlDataSource> kept(layerSource.dataSource());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->json().value("workspaceId"), QVariant("w1"));

    {
        LogCapture log;
        // Null is a valid write that removes the source. It is logged with the property's name and
        // still signalled, which makes the second of the two changes counted at the end.
        layerSource.setDataSource(nullptr);
        EXPECT_TRUE(log.contains(QStringLiteral("dataSource")));
    }
    EXPECT_EQ(layerSource.dataSource(), nullptr);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(MapFixture, sourcesEmitNothingOnJsonWrites)
{
    QmlLayerMapSource mapSource;
    EXPECT_EQ(mapSource.layerId(), -1);
    SignalOrder order(&mapSource);
    // Every setter is called twice with the same value, and only the first call may signal.
    mapSource.setLayerId(4);
    mapSource.setLayerId(4);
    mapSource.setVersionName("v");
    mapSource.setVersionName("v");
    EXPECT_EQ(order.names, (QStringList { "layerIdChanged", "versionNameChanged" }));
    order.names.clear();
    mapSource.setJson({ { "type", "mapLayer" }, { "mapLayerId", 9 }, { "gdbVersion", "w" } });
    // The json write did change both values, from 4 to 9 and from v to w, so the empty signal list
    // below is not just the result of a write without effect.
    EXPECT_EQ(mapSource.layerId(), 9);
    EXPECT_EQ(mapSource.versionName(), QStringLiteral("w"));
    EXPECT_TRUE(order.names.isEmpty()) << qPrintable(order.names.join(' '));

    QmlTableDataSource table;
    SignalOrder tableOrder(&table);
    table.setJson({ { "type", "table" }, { "workspaceId", "x" } });
    EXPECT_TRUE(tableOrder.names.isEmpty());
    EXPECT_EQ(table.json().value("workspaceId"), QVariant("x"));
}

TEST_F(MapFixture, sourceFactoriesByTypeCode)
{
    // The plain base implementations are of no kind the factories know, so both must answer null
    // and log it instead of handing out a wrapper of the wrong class.
    VexaRuntimeQt::LayerSource unknownLayerSource(new VexaRuntimeQt::Layer_source_impl(), nullptr);
    VexaRuntimeQt::DataSource unknownDataSource(new VexaRuntimeQt::Data_source_impl(), nullptr);
    LogCapture log;
    EXPECT_EQ(QmlLayerSourceFactory::create(&unknownLayerSource, nullptr), nullptr);
    EXPECT_EQ(QmlDataSourceFactory::create(&unknownDataSource, nullptr), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("Unhandled layer source type")));
    EXPECT_TRUE(log.contains(QStringLiteral("Unhandled data source type")));
    // A null source is answered with null as well, so callers may pass on whatever they read
    // without checking it first.
    EXPECT_EQ(QmlLayerSourceFactory::create(nullptr, nullptr), nullptr);
    EXPECT_EQ(QmlDataSourceFactory::create(nullptr, nullptr), nullptr);

    // Each known kind: by a layer data source read from JSON.
    QmlLayerDataSource layerSource;
    for (const QString type : { "table", "queryTable", "raster", "joinTable" }) {
        // One layer source serves all four rounds, so each json write also has to replace the
        // source left by the round before.
        layerSource.setJson({ { "type", "dataLayer" }, { "dataSource", QVariantMap { { "type", type } } } });
        std::unique_ptr<QmlDataSource> made(layerSource.dataSource());
        ASSERT_TRUE(made) << qPrintable(type);
        EXPECT_EQ(made->json().value("type"), QVariant(type));
        // The wrapper is made for a script, and with this ownership the engine's collector may
        // delete it. No script holds it here, so the unique_ptr does.
        EXPECT_EQ(QQmlEngine::objectOwnership(made.get()), QQmlEngine::JavaScriptOwnership);
    }
}

TEST_F(MapFixture, infoJsonWritesEmitTheirSignalsInOrder)
{
    const QVariantMap layerJson { { "id", 3 }, { "definitionExpression", "a > 1" },
        { "source", QVariantMap { { "type", "mapLayer" }, { "mapLayerId", 3 } } } };
    struct Case
    {
        // A function and not a finished object, so each case starts from a fresh one and the
        // recorder attached later sees nothing but the json write.
        std::function<QmlObject*()> make;
        QVariantMap json;
        QStringList emitted;
    };
    // The signals that the three layer info classes share, in order. Derived classes append theirs
    // behind them, so the dynamic info ends with timeOptionsChanged and drawingInfoChanged.
    const QStringList info { "layerIdChanged", "layerSourceChanged", "definitionExpressionChanged" };
    // The signals do not depend on which keys the map holds: the drawing info is given showLabels
    // alone and must emit all five, the labeling info labelExpression alone and must emit all
    // seven.
    const std::vector<Case> cases {
        { [] { return new QmlLayerInfo; }, layerJson, info },
        { [] { return new QmlDynamicLayerInfo; }, layerJson,
            info + QStringList { "timeOptionsChanged", "drawingInfoChanged" } },
        { [] { return new QmlLayerTimeOptions; }, layerJson, info + QStringList { "timeOptionsChanged" } },
        { [] { return new QmlLayerRelationship; }, { { "id", 2 }, { "name", "owner" }, { "relatedTableId", 7 } },
            { "layerIdChanged", "nameChanged", "relatedTableIdChanged" } },
        { [] { return new QmlDrawingInfo; }, { { "showLabels", false } },
            { "rendererChanged", "scaleSymbolsChanged", "showLabelsChanged", "opacityChanged",
                "labelingInfoChanged" } },
        { [] { return new QmlLabelingInfo; }, { { "labelExpression", "[name]" } },
            { "labelPlacementChanged", "labelExpressionChanged", "useCodedValuesChanged", "symbolChanged",
                "minScaleChanged", "maxScaleChanged", "whereChanged" } },
    };
    for (const Case& c : cases) {
        std::unique_ptr<QmlObject> object(c.make());
        SignalOrder order(object.get());
        object->setJson(c.json);
        EXPECT_EQ(order.names, c.emitted) << qPrintable(object->objectType());
    }

    QmlLayerInfo layerInfo;
    layerInfo.setJson(layerJson);
    EXPECT_EQ(layerInfo.layerId(), 3);
    EXPECT_EQ(layerInfo.definitionExpression(), QStringLiteral("a > 1"));
    std::unique_ptr<QmlLayerSource> source(layerInfo.layerSource());
    // The class is chosen by the type in the nested source map: mapLayer leads to a map source.
    ASSERT_TRUE(qobject_cast<QmlLayerMapSource*>(source.get()));
    QmlLayerRelationship relationship;
    relationship.setJson({ { "id", 2 }, { "name", "owner" }, { "relatedTableId", 7 } });
    EXPECT_EQ(relationship.relatedTableId(), 7);
    EXPECT_EQ(relationship.json().value("name"), QVariant("owner"));
}

TEST_F(MapFixture, dynamicLayerInfoSettersAndReset)
{
    QmlDynamicLayerInfo info;
    QmlDrawingInfo drawing;
    QmlTimeOptions time;
    QmlLayerMapSource source;
    SignalOrder order(&info);
    info.setLayerId(6);
    info.setLayerId(6);
    // Writing true emits nothing, as a new info is visible already. The single visibleChanged
    // expected below belongs to the write of false.
    info.setVisible(true);
    info.setVisible(false);
    info.setDrawingInfo(&drawing);
    info.setTimeOptions(&time);
    info.setLayerSource(&source);
    {
        LogCapture log;
        // Null takes the drawing info away. That is logged and also counts as a change, hence the
        // second drawingInfoChanged at the end of the list.
        info.setDrawingInfo(nullptr);
        EXPECT_TRUE(log.contains(QStringLiteral("drawingInfo")));
    }
    EXPECT_EQ(order.names,
        (QStringList { "layerIdChanged", "visibleChanged", "drawingInfoChanged", "timeOptionsChanged",
            "layerSourceChanged", "drawingInfoChanged" }));
    EXPECT_EQ(info.drawingInfo(), nullptr);
    std::unique_ptr<QmlTimeOptions> readTime(info.timeOptions());
    ASSERT_TRUE(readTime);
    // The info refers to the very object that was written: both wrappers lead to the same public
    // time options, unlike the data source of a layer source, which is copied.
    EXPECT_EQ(readTime->rtObject(), time.rtObject());

    // Sets a drawing info again, so that the reset has something to remove, and empties the
    // record, so that only signals of the reset could show up.
    info.setDrawingInfo(&drawing);
    order.names.clear();
    info.resetToDefault();
    info.resetToDefault();
    EXPECT_TRUE(order.names.isEmpty());
    EXPECT_EQ(info.drawingInfo(), nullptr);
    std::unique_ptr<QmlLayerSource> reset(info.layerSource());
    auto* mapSource = qobject_cast<QmlLayerMapSource*>(reset.get());
    ASSERT_TRUE(mapSource);
    // After the reset the source is a map source that points at the info's own layer, here the id
    // 6 set above, and no longer the source written before.
    EXPECT_EQ(mapSource->layerId(), 6);
    // Each reset makes a new source as a child of the public info. If the replaced one were not
    // deleted, two resets would leave more than one child here.
    EXPECT_EQ(info.rtLayerInfo()->findChildren<VexaRuntimeQt::LayerSource*>().size(), 1)
        << "repeated resets hold one source";
}

TEST_F(MapFixture, drawingInfoOpacityRendererAndLabelCache)
{
    QmlDrawingInfo drawing;
    QSignalSpy opacity(&drawing, &QmlDrawingInfo::opacityChanged);
    QSignalSpy renderer(&drawing, &QmlDrawingInfo::rendererChanged);
    // Stored as a float, 0.3 becomes about 0.300000012, which is what the second write passes.
    // Compared as doubles, the second and third writes would each look like a change; compared as
    // floats, neither does.
    drawing.setOpacity(0.3);
    drawing.setOpacity(double(0.3f));
    drawing.setOpacity(0.3);
    EXPECT_EQ(opacity.count(), 1) << "compared as the stored float";
    {
        LogCapture log;
        drawing.setRenderer(nullptr);
        EXPECT_TRUE(log.contains(QStringLiteral("renderer")));
    }
    // The null write is signalled although no renderer had been written before.
    EXPECT_EQ(renderer.count(), 1);
    EXPECT_EQ(drawing.renderer(), nullptr);

    drawing.setJson({ { "labelingInfo", QVariantList { QVariantMap { { "labelExpression", "[a]" } } } } });
    QQmlListReference labels(&drawing, "labelingInfo");
    ASSERT_EQ(labels.count(), 1);
    auto* first = qobject_cast<QmlLabelingInfo*>(labels.at(0));
    ASSERT_TRUE(first);
    // The list hands the wrapper over to the caller. It is kept alive on purpose, to see what it
    // answers once its label class has been replaced.
    std::unique_ptr<QObject> firstOwned(first);
    EXPECT_EQ(first->labelExpression(), QStringLiteral("[a]"));
    // Past the end this list answers null, unlike the graphics list of a graphics layer, which
    // answers an empty wrapper.
    EXPECT_EQ(labels.at(1), nullptr);

    // A json write replaces the label classes: the list shows the new ones
    // and a wrapper of an old one answers empty values.
    drawing.setJson({ { "labelingInfo",
        QVariantList {
            QVariantMap { { "labelExpression", "[b]" } }, QVariantMap { { "labelExpression", "[c]" } } } } });
    ASSERT_EQ(labels.count(), 2);
    std::unique_ptr<QObject> second(labels.at(1));
    EXPECT_EQ(qobject_cast<QmlLabelingInfo*>(second.get())->labelExpression(), QStringLiteral("[c]"));
    // The wrapper has noticed that its object is gone. Had it kept the old pointer, the next read
    // would touch freed memory.
    EXPECT_EQ(first->rtObject(), nullptr);
    EXPECT_TRUE(first->labelExpression().isEmpty());
}

TEST_F(MapFixture, labelPlacementNames)
{
    const QMetaEnum keys = QMetaEnum::fromType<QmlEnums::LabelPlacement>();
    // Walks every key of the enum, so a placement added later is checked without touching this
    // test.
    for (int i = 0; i < keys.keyCount(); ++i) {
        const int value = keys.value(i);
        const QString key = QString::fromLatin1(keys.key(i));
        QString expected = QStringLiteral("default");
        // The value picks the family: up to 8 a point, 9 to 23 a line, 24 the polygon, and
        // anything else stays default. The name is the service prefix plus what follows the key's
        // own prefix, so LabelPlacementPointAboveCenter gives
        // vexaServerPointLabelPlacementAboveCenter.
        if (value <= 8)
            expected = "vexaServerPointLabelPlacement" + key.mid(int(qstrlen("LabelPlacementPoint")));
        else if (value <= 23)
            expected = "vexaServerLinePlacement" + key.mid(int(qstrlen("LabelPlacementLine")));
        else if (value == 24)
            expected = QStringLiteral("vexaServerPolygonPlacementAlwaysHorizontal");
        EXPECT_EQ(QmlLabelingInfo::labelPlacementString(value), expected) << qPrintable(key);
    }
    // Two names written out in full, so that the check does not rest only on the rule by which the
    // loop builds its expectations.
    EXPECT_EQ(QmlLabelingInfo::labelPlacementString(0), QStringLiteral("vexaServerPointLabelPlacementAboveCenter"));
    EXPECT_EQ(QmlLabelingInfo::labelPlacementString(20), QStringLiteral("vexaServerLinePlacementCenterAlong"));

    QmlLabelingInfo labeling;
    EXPECT_EQ(labeling.labelPlacement(), QmlEnums::LabelPlacementUnknown);
    // Called without an argument, the name is that of the object's own placement, and an unknown
    // one reads default.
    EXPECT_EQ(labeling.labelPlacementString(), QStringLiteral("default"));
    QSignalSpy placement(&labeling, &QmlLabelingInfo::labelPlacementChanged);
    labeling.setLabelPlacement(QmlEnums::LabelPlacementLineAboveEnd);
    labeling.setLabelPlacement(QmlEnums::LabelPlacementLineAboveEnd);
    EXPECT_EQ(placement.count(), 1);
    {
        LogCapture log;
        labeling.setSymbol(nullptr);
        EXPECT_TRUE(log.contains(QStringLiteral("symbol")));
    }
}
