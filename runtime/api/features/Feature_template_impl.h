#pragma once

#include "features/DrawingTool.h"

#include <QString>
#include <QVariantMap>

namespace VexaRuntimeQt {

// The data of a FeatureTemplate.
struct Feature_template_impl
{
    QString name;
    QString description;
    QVariantMap prototype;
    DrawingTool drawing_tool = DrawingToolNoTool;
};

} // namespace VexaRuntimeQt
