#pragma once

#include "core/Object_impl.h"
#include "features/FeatureTemplate.h"

#include <QList>
#include <QMap>
#include <QString>

namespace VexaRuntimeQt {

class Domain;

// The data of a FeatureType. Its domains are its Qt children: those a read
// replaced stay until it goes, so pointers handed out earlier stay valid.
class Feature_type_impl : public Object_impl
{
    Q_OBJECT

public:
    Feature_type_impl();
    ~Feature_type_impl() override;

    // The same id, name and templates; every domain cloned as the copy's child.
    Feature_type_impl* clone() const;

    void read_json(const QString& json);
    QString to_json() const;

    QString id;
    QString name;
    // Field name to domain; null where the member named no domain.
    QMap<QString, Domain*> domains;
    QList<FeatureTemplate> templates;
};

} // namespace VexaRuntimeQt
