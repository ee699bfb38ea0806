// The find parameters' JSON write, which only C++ reaches (the QML property
// is read-only): every change signal in declaration order, and the values
// read back.

#include "tasks/QmlFindParameters.h"

#include <gtest/gtest.h>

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
