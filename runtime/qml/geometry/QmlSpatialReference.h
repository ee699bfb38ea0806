#pragma once

#include "core/QmlObject.h"

#include "geometry/SpatialReference.h"

class QmlEnvelope;
class QmlPoint;
class QmlUnit;

// A coordinate system given by well-known id, text, unit or JSON. The object
// holds its own copy of the public reference; every change emits
// spatialReferenceChanged and then objectChanged. Nothing here raises an
// error: what the engine refuses reads as an empty reference.
class QmlSpatialReference : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)
    Q_PROPERTY(int wkid READ wkid WRITE setWkid NOTIFY spatialReferenceChanged)
    Q_PROPERTY(QString wkt READ wkt WRITE setWkt NOTIFY spatialReferenceChanged)
    Q_PROPERTY(QmlUnit* unit READ unit WRITE setUnit NOTIFY spatialReferenceChanged)
    Q_PROPERTY(
        QmlEnums::SpatialReferenceType coordinateSystemType READ coordinateSystemType NOTIFY spatialReferenceChanged)
    Q_PROPERTY(QmlSpatialReference* gcs READ gcs NOTIFY spatialReferenceChanged)
    Q_PROPERTY(int latestWkid READ latestWkid NOTIFY spatialReferenceChanged)
    Q_PROPERTY(int oldWkid READ oldWkid NOTIFY spatialReferenceChanged)
    Q_PROPERTY(double tolerance READ tolerance NOTIFY spatialReferenceChanged)
    Q_PROPERTY(QmlEnvelope* pannableExtent READ pannableExtent NOTIFY spatialReferenceChanged)
    Q_PROPERTY(bool isPannable READ isPannable NOTIFY spatialReferenceChanged)
    Q_PROPERTY(bool isWgs84 READ isWgs84 NOTIFY spatialReferenceChanged)
    Q_PROPERTY(bool isAnyWebMercator READ isAnyWebMercator NOTIFY spatialReferenceChanged)

public:
    explicit QmlSpatialReference(QObject* parent = nullptr);
    QmlSpatialReference(const VexaRuntimeQt::SpatialReference& spatialReference, QObject* parent);
    ~QmlSpatialReference() override;

    const VexaRuntimeQt::SpatialReference& spatialReference() const { return m_spatialReference; }

    QString runtimeJsonText() const override;
    void setJson(const QVariantMap& json) override;

    int wkid() const;
    void setWkid(int wkid);
    QString wkt() const;
    void setWkt(const QString& wkt);
    QmlUnit* unit() const;
    void setUnit(QmlUnit* unit);
    QmlEnums::SpatialReferenceType coordinateSystemType() const;
    QmlSpatialReference* gcs() const;
    int latestWkid() const;
    int oldWkid() const;
    double tolerance() const;
    QmlEnvelope* pannableExtent() const;
    bool isPannable() const;
    bool isWgs84() const;
    bool isAnyWebMercator() const;

    Q_INVOKABLE QString toMilitaryGrid(QmlEnums::MgrsConversionMode mgrsConversionMode, int numOfDigits, bool rounding,
        bool addSpaces, QmlPoint* point) const;
    Q_INVOKABLE QmlPoint* fromMilitaryGrid(const QString& mgrs, QmlEnums::MgrsConversionMode mgrsConversionMode) const;
    Q_INVOKABLE QString extendedWkt(int verbosity) const;

    // WGS 84 (4326), made on first use and kept for the process; the GUI
    // thread's.
    static const VexaRuntimeQt::SpatialReference& wgs84SpatialReference();

signals:
    void spatialReferenceChanged();

private:
    void changed();

    VexaRuntimeQt::SpatialReference m_spatialReference;
};
