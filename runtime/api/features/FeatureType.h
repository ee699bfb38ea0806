#pragma once

#include "features/FeatureTemplate.h"

#include <QList>
#include <QMap>
#include <QString>

#include <memory>

namespace VexaRuntimeQt {

class Domain;
class Feature_type_impl;

// A type (subtype) of a feature service layer's features: its id (as text),
// name, per-field domains and templates. Copies are deep: a copy holds clones
// of the domains.
class FeatureType
{
public:
    FeatureType();
    FeatureType(const FeatureType& other);
    FeatureType& operator=(const FeatureType& other);
    ~FeatureType();

    QString featureTypeId() const;
    QString name() const;
    // Field name to domain (null where the type names none); the domains
    // stay owned by this type.
    QMap<QString, Domain*> domains() const;
    QList<FeatureTemplate> templates() const;

    // {"domains","id","name","templates"}: each domain in its full JSON,
    // null entries left out, the id as a string.
    QString toJson() const;
    // "id" (a number as its text), "name", "domains" (replacing the map) and
    // "templates" (replacing the list).
    void setJson(const QString& json);

private:
    std::unique_ptr<Feature_type_impl> m_impl;
};

} // namespace VexaRuntimeQt
