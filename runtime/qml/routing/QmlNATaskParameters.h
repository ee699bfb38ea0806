#pragma once

#include "core/QmlObject.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QStringList>
#include <QVariant>

#include <functional>

class QmlAttributeParameterValue;
class QmlNAFeatures;
class QmlSpatialReference;

namespace VexaRuntimeQt {
class AttributeParameterValue;
class NAFeatures;
class NATaskParameters;
} // namespace VexaRuntimeQt

// The settings every network-analysis solve shares, over a public
// parameters object that a subclass holds. Until a subclass has one
// (isPending), writes go to a table of deferred values by property name and
// reads come from it with the defaults a local route starts with. Every
// setter emits on every write.
//
// The parameters hold the public inputs of QML objects by pointer: when
// such an input goes (its QML object was collected), the reference is
// cleared and reads null, so that no solve reads freed memory. The list of
// attribute parameter values is kept here while pending and handed over
// with the deferred values.
class QmlNATaskParameters : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(bool returnZ READ returnZ WRITE setReturnZ NOTIFY returnZChanged)
    Q_PROPERTY(bool useHierarchy READ useHierarchy WRITE setUseHierarchy NOTIFY useHierarchyChanged)
    Q_PROPERTY(double outputGeometryPrecision READ outputGeometryPrecision WRITE setOutputGeometryPrecision NOTIFY
            outputGeometryPrecisionChanged)
    Q_PROPERTY(QmlEnums::VexaUnit outputGeometryPrecisionUnits READ outputGeometryPrecisionUnits WRITE
            setOutputGeometryPrecisionUnits NOTIFY outputGeometryPrecisionUnitsChanged)
    Q_PROPERTY(QString outputGeometryPrecisionUnitsString READ outputGeometryPrecisionUnitsString NOTIFY
            outputGeometryPrecisionUnitsChanged)
    Q_PROPERTY(QmlEnums::UTurnRestriction restrictUTurns READ restrictUTurns WRITE setRestrictUTurns NOTIFY
            restrictUTurnsChanged)
    Q_PROPERTY(QString restrictUTurnsString READ restrictUTurnsString NOTIFY restrictUTurnsChanged)
    Q_PROPERTY(QStringList restrictionAttributeNames READ restrictionAttributeNames WRITE setRestrictionAttributeNames
            NOTIFY restrictionAttributeNamesChanged)
    Q_PROPERTY(QString impedanceAttributeName READ impedanceAttributeName WRITE setImpedanceAttributeName NOTIFY
            impedanceAttributeNameChanged)
    Q_PROPERTY(QStringList accumulateAttributeNames READ accumulateAttributeNames WRITE setAccumulateAttributeNames
            NOTIFY accumulateAttributeNamesChanged)
    Q_PROPERTY(QmlEnums::NAOutputLine outputLines READ outputLines WRITE setOutputLines NOTIFY outputLinesChanged)
    Q_PROPERTY(QString outputLinesString READ outputLinesString NOTIFY outputLinesChanged)
    Q_PROPERTY(QmlSpatialReference* outSpatialReference READ outSpatialReference WRITE setOutSpatialReference NOTIFY
            outSpatialReferenceChanged)
    Q_PROPERTY(bool returnPointBarriers READ returnPointBarriers WRITE setReturnPointBarriers NOTIFY
            returnPointBarriersChanged)
    Q_PROPERTY(bool returnPolylineBarriers READ returnPolylineBarriers WRITE setReturnPolylineBarriers NOTIFY
            returnPolylineBarriersChanged)
    Q_PROPERTY(bool returnPolygonBarriers READ returnPolygonBarriers WRITE setReturnPolygonBarriers NOTIFY
            returnPolygonBarriersChanged)
    Q_PROPERTY(QQmlListProperty<QmlAttributeParameterValue> attributeParameterValues READ attributeParameterValues
            NOTIFY attributeParameterValuesChanged)
    Q_PROPERTY(QmlNAFeatures* pointBarriers READ pointBarriers WRITE setPointBarriers NOTIFY pointBarriersChanged)
    Q_PROPERTY(
        QmlNAFeatures* polylineBarriers READ polylineBarriers WRITE setPolylineBarriers NOTIFY polylineBarriersChanged)
    Q_PROPERTY(
        QmlNAFeatures* polygonBarriers READ polygonBarriers WRITE setPolygonBarriers NOTIFY polygonBarriersChanged)

public:
    explicit QmlNATaskParameters(QObject* parent = nullptr);
    ~QmlNATaskParameters() override;

    // Null while a local route has no parameters from its task.
    virtual VexaRuntimeQt::NATaskParameters* naTaskParameters() = 0;
    virtual const VexaRuntimeQt::NATaskParameters* naTaskParameters() const = 0;
    virtual void emitAllChanged();
    virtual void applyPendingValues();
    virtual bool isPending() const;
    // Writes one property, by its name, through its setter; other names
    // are ignored.
    virtual void applyValue(const QString& name, const QVariant& value);

    bool returnZ() const;
    void setReturnZ(bool value);
    bool useHierarchy() const;
    void setUseHierarchy(bool value);
    double outputGeometryPrecision() const;
    void setOutputGeometryPrecision(double value);
    QmlEnums::VexaUnit outputGeometryPrecisionUnits() const;
    void setOutputGeometryPrecisionUnits(QmlEnums::VexaUnit value);
    QString outputGeometryPrecisionUnitsString() const;
    QmlEnums::UTurnRestriction restrictUTurns() const;
    void setRestrictUTurns(QmlEnums::UTurnRestriction value);
    QString restrictUTurnsString() const;
    QStringList restrictionAttributeNames() const;
    void setRestrictionAttributeNames(const QStringList& value);
    QString impedanceAttributeName() const;
    void setImpedanceAttributeName(const QString& value);
    QStringList accumulateAttributeNames() const;
    void setAccumulateAttributeNames(const QStringList& value);
    QmlEnums::NAOutputLine outputLines() const;
    void setOutputLines(QmlEnums::NAOutputLine value);
    QString outputLinesString() const;
    QmlSpatialReference* outSpatialReference() const;
    void setOutSpatialReference(QmlSpatialReference* value);
    bool returnPointBarriers() const;
    void setReturnPointBarriers(bool value);
    bool returnPolylineBarriers() const;
    void setReturnPolylineBarriers(bool value);
    bool returnPolygonBarriers() const;
    void setReturnPolygonBarriers(bool value);
    QQmlListProperty<QmlAttributeParameterValue> attributeParameterValues();
    QmlNAFeatures* pointBarriers() const;
    void setPointBarriers(QmlNAFeatures* value);
    QmlNAFeatures* polylineBarriers() const;
    void setPolylineBarriers(QmlNAFeatures* value);
    QmlNAFeatures* polygonBarriers() const;
    void setPolygonBarriers(QmlNAFeatures* value);

signals:
    void returnZChanged();
    void useHierarchyChanged();
    void outputGeometryPrecisionChanged();
    void outputGeometryPrecisionUnitsChanged();
    void restrictUTurnsChanged();
    void restrictionAttributeNamesChanged();
    void impedanceAttributeNameChanged();
    void accumulateAttributeNamesChanged();
    void outputLinesChanged();
    void outSpatialReferenceChanged();
    void returnPointBarriersChanged();
    void returnPolylineBarriersChanged();
    void returnPolygonBarriersChanged();
    void attributeParameterValuesChanged();
    void pointBarriersChanged();
    void polylineBarriersChanged();
    void polygonBarriersChanged();

protected:
    // Records a write; true when it went to the deferred table rather than
    // to the public object.
    bool defer(const char* name, const QVariant& value);
    // The deferred value of a name; invalid when none is stored.
    virtual QVariant pendingValue(const QString& name) const;
    void clearPendingValues() { m_pending.clear(); }
    template <typename T>
    T pendingOr(const char* name, T fallback) const;
    // Whether reads and writes go to the public object now.
    bool direct() const { return !isPending() && naTaskParameters(); }
    // The public input of a deferred feature property, null when none.
    VexaRuntimeQt::NAFeatures* pendingFeatures(const char* name) const;
    static VexaRuntimeQt::NAFeatures* pendingFeaturesOf(const QVariant& value);
    // Told of every write through a setter, deferred or not.
    virtual void valueWritten(const QString& name, const QVariant& value);
    // A deferred or written value that must not be replayed any more.
    virtual void forgetValue(const QString& name);
    // Keeps watch over the input written to a feature property: when it
    // goes, the deferred or written value is forgotten and, while the
    // values are not pending, cleared() drops the public reference; either
    // way cleared() then emits the property's signal.
    void watchFeatures(const char* name, VexaRuntimeQt::NAFeatures* features, std::function<void()> cleared);
    // Writes the public input of a feature property (deferred or through
    // set), watches it and emits through changed.
    void writeFeatures(const char* name, VexaRuntimeQt::NAFeatures* features,
        std::function<void(VexaRuntimeQt::NAFeatures*)> set, std::function<void()> changed);
    // The public input of a QML input, null for null (with the warning).
    VexaRuntimeQt::NAFeatures* featuresOf(QmlNAFeatures* value, const char* name) const;
    // The kept attribute parameter values go to the public object.
    void handOverAttributeParameterValues();

private:
    using BarrierSetter = void (VexaRuntimeQt::NATaskParameters::*)(VexaRuntimeQt::NAFeatures*);
    using Signal = void (QmlNATaskParameters::*)();
    void writeBarriers(const char* name, VexaRuntimeQt::NAFeatures* features, BarrierSetter set, Signal changed);
    void writeOutSpatialReference(const QVariant& spatialReference);
    QmlNAFeatures* barriers(
        const char* name, VexaRuntimeQt::NAFeatures* (VexaRuntimeQt::NATaskParameters::*get)() const) const;
    void watchAttributeParameterValue(VexaRuntimeQt::AttributeParameterValue* value);

    static void appendValue(QQmlListProperty<QmlAttributeParameterValue>* list, QmlAttributeParameterValue* value);
    static int valueCount(QQmlListProperty<QmlAttributeParameterValue>* list);
    static QmlAttributeParameterValue* valueAt(QQmlListProperty<QmlAttributeParameterValue>* list, int index);
    static void clearValues(QQmlListProperty<QmlAttributeParameterValue>* list);

    QHash<QString, QVariant> m_pending;
    QList<VexaRuntimeQt::AttributeParameterValue*> m_attributeValues;
    bool m_attributeValuesWritten = false;
    QHash<QString, QMetaObject::Connection> m_featureWatches;
};

template <typename T>
T QmlNATaskParameters::pendingOr(const char* name, T fallback) const
{
    const QVariant stored = pendingValue(QLatin1String(name));
    if (!stored.isValid() || stored.isNull())
        return fallback;
    if (stored.userType() == qMetaTypeId<T>())
        return stored.value<T>();
    QVariant converted = stored;
    if (converted.convert(qMetaTypeId<T>()))
        return converted.value<T>();
    return T();
}
