#pragma once

#include "core/QmlObject.h"

#include "tasks/LocatorFindParameters.h"

#include <QStringList>

class QmlEnvelope;
class QmlPoint;
class QmlSpatialReference;

// The request of a locator's find, over a find-parameters value of its
// own. Plain values compare before they store and emit; the geometry and
// spatial reference values store and emit on every write, and their reads
// are new wrappers each time.
class QmlLocatorFindParameters : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(double distance READ distance WRITE setDistance NOTIFY distanceChanged)
    Q_PROPERTY(QmlSpatialReference* outSR READ outSR WRITE setOutSR NOTIFY outSRChanged)
    Q_PROPERTY(QmlPoint* location READ location WRITE setLocation NOTIFY locationChanged)
    Q_PROPERTY(int maxLocations READ maxLocations WRITE setMaxLocations NOTIFY maxLocationsChanged)
    Q_PROPERTY(QStringList outFields READ outFields WRITE setOutFields NOTIFY outFieldsChanged)
    Q_PROPERTY(QmlEnvelope* searchExtent READ searchExtent WRITE setSearchExtent NOTIFY searchExtentChanged)
    Q_PROPERTY(QString sourceCountry READ sourceCountry WRITE setSourceCountry NOTIFY sourceCountryChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QVariantMap json READ json)

public:
    explicit QmlLocatorFindParameters(QObject* parent = nullptr);
    ~QmlLocatorFindParameters() override;

    const VexaRuntimeQt::LocatorFindParameters& rtParameters() const { return m_parameters; }

    // The public value's text ("FindParameters [params=...]").
    QString toText() const override;
    // The request items a find sends.
    QVariantMap json() const override;

    double distance() const;
    // NaN never equals itself, so each write of NaN stores and emits.
    void setDistance(double distance);
    QmlSpatialReference* outSR() const;
    void setOutSR(QmlSpatialReference* outSR);
    QmlPoint* location() const;
    void setLocation(QmlPoint* location);
    int maxLocations() const;
    void setMaxLocations(int maxLocations);
    QStringList outFields() const;
    void setOutFields(const QStringList& outFields);
    QmlEnvelope* searchExtent() const;
    void setSearchExtent(QmlEnvelope* searchExtent);
    QString sourceCountry() const;
    void setSourceCountry(const QString& sourceCountry);
    QString text() const;
    void setText(const QString& text);

signals:
    void distanceChanged();
    void outSRChanged();
    void locationChanged();
    void maxLocationsChanged();
    void outFieldsChanged();
    void searchExtentChanged();
    void sourceCountryChanged();
    void textChanged();

private:
    VexaRuntimeQt::LocatorFindParameters m_parameters;
};
