// The find parameters' JSON write, which only C++ reaches (the QML property
// is read-only): every change signal in declaration order, and the values
// read back.

#include "layers/QmlLayerInfo.h"
#include "tasks/QmlFindParameters.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

TEST(QmlFindParametersTest, AJsonWriteEmitsEverySignalInDeclarationOrder)
{
    QmlFindParameters parameters;
    using Signal = void (QmlFindParameters::*)();
    const std::vector<std::pair<std::string, Signal>> signalsInOrder = {
        { "searchTextChanged", &QmlFindParameters::searchTextChanged },
        { "containsSearchTextChanged", &QmlFindParameters::containsSearchTextChanged },
        { "searchFieldsChanged", &QmlFindParameters::searchFieldsChanged },
        { "outputSpatialRefChanged", &QmlFindParameters::outputSpatialRefChanged },
        { "layerDefinitionsChanged", &QmlFindParameters::layerDefinitionsChanged },
        { "layerIdsChanged", &QmlFindParameters::layerIdsChanged },
        { "returnGeometryChanged", &QmlFindParameters::returnGeometryChanged },
        { "maxAllowableOffsetChanged", &QmlFindParameters::maxAllowableOffsetChanged },
        { "geometryPrecisionChanged", &QmlFindParameters::geometryPrecisionChanged },
        { "dynamicLayersChanged", &QmlFindParameters::dynamicLayersChanged },
        { "returnZChanged", &QmlFindParameters::returnZChanged },
        { "returnMChanged", &QmlFindParameters::returnMChanged },
        { "geodatabaseVersionChanged", &QmlFindParameters::geodatabaseVersionChanged },
    };
    std::vector<std::string> emitted;
    for (const auto& [name, signal] : signalsInOrder)
        QObject::connect(&parameters, signal, [&emitted, name = name] { emitted.push_back(name); });

    parameters.setJson({ { "searchText", "Parcel" }, { "contains", "false" }, { "searchFields", "NAME" },
        { "layers", "0,1" } });

    std::vector<std::string> expected;
    for (const auto& entry : signalsInOrder)
        expected.push_back(entry.first);
    EXPECT_EQ(emitted, expected);
    EXPECT_EQ(parameters.searchText(), QStringLiteral("Parcel"));
    EXPECT_FALSE(parameters.containsSearchText());
    EXPECT_EQ(parameters.searchFields(), QStringList { QStringLiteral("NAME") });
    EXPECT_EQ(parameters.layerIds(), (QList<int> { 0, 1 }));
}

// The expressions by layer read back as one map of expression to layer:
// of two layers sharing an expression, the higher id; an expression holding
// a colon keeps it.
TEST(QmlFindParametersTest, LayerDefinitionsReadBackReversed)
{
    QmlFindParameters parameters;
    parameters.setJson({ { "searchText", "x" }, { "layerDefs", "2:POP > 100;5:POP > 100;1:TIME > '10:30'" } });
    const QVariantMap definitions = parameters.layerDefinitions();
    EXPECT_EQ(definitions.size(), 2);
    EXPECT_EQ(definitions.value(QStringLiteral("POP > 100")).toInt(), 5);
    EXPECT_EQ(definitions.value(QStringLiteral("TIME > '10:30'")).toInt(), 1);
}

// Out-of-range elements of the dynamic layer list are infos around nothing,
// and clearing the list emits once.
TEST(QmlFindParametersTest, DynamicLayersOutOfRangeAndClear)
{
    QmlFindParameters parameters;
    QmlLayerInfo info;
    info.setLayerId(3);
    QQmlListProperty<QmlLayerInfo> list = parameters.dynamicLayers();
    QSignalSpy changed(&parameters, &QmlFindParameters::dynamicLayersChanged);
    list.append(&list, &info);
    ASSERT_EQ(list.count(&list), 1);
    const std::unique_ptr<QmlLayerInfo> first(list.at(&list, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->rtLayerInfo(), info.rtLayerInfo());
    for (int index : { -1, 1, 100 }) {
        const std::unique_ptr<QmlLayerInfo> outside(list.at(&list, index));
        ASSERT_NE(outside, nullptr) << index;
        EXPECT_EQ(outside->rtLayerInfo(), nullptr) << index;
    }
    list.clear(&list);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(list.count(&list), 0);
}
