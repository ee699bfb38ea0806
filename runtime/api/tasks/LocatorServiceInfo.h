/*
 * Holds what a locator reports about itself as a plain value, kept in a record that is only
 * declared here and reached through m_impl. The getters return by value, so changing a returned
 * list leaves the info as it was until the matching setter is called. A whole description can also
 * be read in one step with fromJson.
 */
#pragma once

#include "geometry/SpatialReference.h"
#include "tasks/LocatorFieldInfo.h"

#include <QList>
#include <QMap>
#include <QString>

#include <memory>

namespace VexaRuntimeQt {

struct Locator_service_info_impl;

// The description of a locator: its fields (address, candidate,
// intersection candidate, single line), spatial reference and properties.
// Copies are deep.
class LocatorServiceInfo
{
public:
    LocatorServiceInfo();
    // Declared by hand because the copy a shared_ptr makes on its own would leave both infos using
    // one record.
    LocatorServiceInfo(const LocatorServiceInfo& other);
    LocatorServiceInfo& operator=(const LocatorServiceInfo& other);
    ~LocatorServiceInfo();

    QString serviceDescription() const;
    void setServiceDescription(const QString& description);
    QList<LocatorFieldInfo> addressFields() const;
    void setAddressFields(const QList<LocatorFieldInfo>& fields);
    QList<LocatorFieldInfo> candidateFields() const;
    void setCandidateFields(const QList<LocatorFieldInfo>& fields);
    QList<LocatorFieldInfo> intersectionCandidateFields() const;
    void setIntersectionCandidateFields(const QList<LocatorFieldInfo>& fields);
    LocatorFieldInfo singleLineAddressField() const;
    void setSingleLineAddressField(const LocatorFieldInfo& field);
    SpatialReference spatialReference() const;
    void setSpatialReference(const SpatialReference& spatialReference);
    // Has no setter beside it, unlike the other getters.
    QMap<QString, QString> locatorProperties() const;

    // A geocoding service's description.
    void fromJson(const QString& json);
    QString toString() const;

private:
    std::shared_ptr<Locator_service_info_impl> m_impl;
};

} // namespace VexaRuntimeQt
