#pragma once

#include "features/DrawingTool.h"

#include <QString>
#include <QVariantMap>

#include <memory>

namespace VexaRuntimeQt {

struct Feature_template_impl;

// A ready-made start for a new feature: name, description, the drawing tool
// an editor offers (NoTool until read) and the prototype's default
// attribute values. Copies are independent.
class FeatureTemplate
{
public:
    FeatureTemplate();
    FeatureTemplate(const FeatureTemplate& other);
    FeatureTemplate& operator=(const FeatureTemplate& other);
    ~FeatureTemplate();

    QString name() const;
    QString description() const;
    DrawingTool drawingTool() const;
    QVariantMap prototype() const;

    // {"description","drawingTool","name","prototype"}, the prototype in the
    // feature form the reader takes: {"attributes":{…}}.
    QString toJson() const;
    // "name", "description", "drawingTool" (NoTool when missing or unknown);
    // a non-empty "prototype" is read as a feature, whose attributes become
    // the prototype; a missing or empty one keeps the prototype held.
    void setJson(const QString& json);
    // Both texts and the prototype empty, the tool NoTool.
    bool isEmpty() const;

private:
    std::shared_ptr<Feature_template_impl> m_impl;
};

} // namespace VexaRuntimeQt
