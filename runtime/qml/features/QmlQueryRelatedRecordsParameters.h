/*
 * Declares the script-facing parameters of a related-records query, a QObject shell around one
 * runtime value. Each property but json pairs a getter and setter with its own change signal, and
 * json replaces the whole value at once. C++ code takes the value out through parameters() when it
 * has the object, or through parametersFromVariant() when it has only what a script passed.
 */
#pragma once

#include "core/QmlObject.h"

#include "features/QueryRelatedRecordsParameters.h"

#include <QStringList>

// A forward declaration is enough because the class is used here only by pointer; the source file
// includes the full type.
class QmlSpatialReference;

// What a related-records query asks, held by value: the relationship, the
// source object ids (64-bit, as decimal texts), the related rows' fields,
// filter and geometry options.
class QmlQueryRelatedRecordsParameters : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString definitionExpression READ definitionExpression WRITE setDefinitionExpression
                   NOTIFY definitionExpressionChanged)
    Q_PROPERTY(double maxAllowableOffset READ maxAllowableOffset WRITE setMaxAllowableOffset
                   NOTIFY maxAllowableOffsetChanged)
    Q_PROPERTY(QStringList objectIds READ objectIds WRITE setObjectIds NOTIFY objectIdsChanged)
    Q_PROPERTY(QStringList outFields READ outFields WRITE setOutFields NOTIFY outFieldsChanged)
    Q_PROPERTY(QmlSpatialReference* outSpatialReference READ outSpatialReference WRITE setOutSpatialReference
                   NOTIFY outSpatialReferenceChanged)
    Q_PROPERTY(int relationshipId READ relationshipId WRITE setRelationshipId NOTIFY relationshipIdChanged)
    Q_PROPERTY(bool returnGeometry READ returnGeometry WRITE setReturnGeometry NOTIFY returnGeometryChanged)
    Q_PROPERTY(bool returnZ READ returnZ WRITE setReturnZ NOTIFY returnZChanged)
    Q_PROPERTY(bool returnM READ returnM WRITE setReturnM NOTIFY returnMChanged)
    Q_PROPERTY(int geometryPrecision READ geometryPrecision WRITE setGeometryPrecision NOTIFY geometryPrecisionChanged)
    Q_PROPERTY(QString geodatabaseVersion READ geodatabaseVersion WRITE setGeodatabaseVersion
                   NOTIFY geodatabaseVersionChanged)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlQueryRelatedRecordsParameters(QObject* parent = nullptr);
    ~QmlQueryRelatedRecordsParameters() override;

    // The reference is to the member itself, so it lives no longer than this object and shows
    // later property changes. Copy it to keep a fixed state.
    const VexaRuntimeQt::QueryRelatedRecordsParameters& parameters() const { return m_parameters; }

    // A QML parameters object gives a copy of its value, a map is read as
    // the JSON form, anything else gives default parameters.
    static VexaRuntimeQt::QueryRelatedRecordsParameters parametersFromVariant(const QVariant& value);
    // The object a variant holds, or null.
    static QmlQueryRelatedRecordsParameters* fromVariant(const QVariant& value);

    // The json getter is not overridden here, only this text form and the setter, so reading json
    // uses the base class's json().
    QString runtimeJsonText() const override;
    void setJson(const QVariantMap& json) override;

    QString definitionExpression() const;
    void setDefinitionExpression(const QString& expression);
    double maxAllowableOffset() const;
    void setMaxAllowableOffset(double offset);
    // Texts keep 64-bit ids exact in scripts, where a number is a double and exact only up to
    // 2^53: 9007199254740993 as a number would become 9007199254740992.
    QStringList objectIds() const;
    void setObjectIds(const QStringList& ids);
    QStringList outFields() const;
    void setOutFields(const QStringList& fields);
    // Makes a new wrapper on each call, so C++ callers should not poll it or take the pointer for
    // a stable identity.
    QmlSpatialReference* outSpatialReference() const;
    void setOutSpatialReference(QmlSpatialReference* spatialReference);
    int relationshipId() const;
    void setRelationshipId(int id);
    bool returnGeometry() const;
    void setReturnGeometry(bool returnGeometry);
    bool returnZ() const;
    void setReturnZ(bool returnZ);
    bool returnM() const;
    void setReturnM(bool returnM);
    int geometryPrecision() const;
    void setGeometryPrecision(int precision);
    QString geodatabaseVersion() const;
    void setGeodatabaseVersion(const QString& version);

signals:
    // A json write emits all of these, so a new property needs its signal added to setJson() as
    // well, or bindings to it would miss such a write.
    void definitionExpressionChanged();
    void returnGeometryChanged();
    void returnZChanged();
    void returnMChanged();
    void maxAllowableOffsetChanged();
    void objectIdsChanged();
    void outFieldsChanged();
    void geometryPrecisionChanged();
    void outSpatialReferenceChanged();
    void relationshipIdChanged();
    void geodatabaseVersionChanged();

private:
    VexaRuntimeQt::QueryRelatedRecordsParameters m_parameters;
};
