#pragma once

#include "core/QmlObject.h"

#include "features/FeatureSet.h"
#include "features/Field.h"
#include "features/Graphic.h"

#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QStringList>

#include <memory>

class QmlField;
class QmlGraphic;
class QmlSpatialReference;

// A service's set of features with its schema, read from and written as the
// feature-set JSON. The fields and the graphics are cached on the first read;
// a JSON assignment keeps them. The set's graphics belong to the set: their
// wrappers answer empty values once the set is gone.
class QmlFeatureSet : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)
    Q_PROPERTY(QString objectIdFieldName READ objectIdFieldName CONSTANT)
    Q_PROPERTY(QString displayFieldName READ displayFieldName CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlField> fields READ fields CONSTANT)
    Q_PROPERTY(QVariantMap fieldAliases READ fieldAliases CONSTANT)
    Q_PROPERTY(QmlEnums::GeometryType geometryType READ geometryType CONSTANT)
    Q_PROPERTY(QString geometryTypeString READ geometryTypeString CONSTANT)
    Q_PROPERTY(QmlSpatialReference* spatialReference READ spatialReference CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlGraphic> graphics READ graphics CONSTANT)
    Q_PROPERTY(QStringList objectIds READ objectIds CONSTANT)
    Q_PROPERTY(int count READ count CONSTANT)

public:
    // Declared in QML: a new public set of its own.
    explicit QmlFeatureSet(QObject* parent = nullptr);
    // For a public set (not owned).
    QmlFeatureSet(QObject* rtObject, QObject* parent);
    // For a set shared with its other holders (a task's last result): it
    // lives while any of them holds it.
    QmlFeatureSet(std::shared_ptr<VexaRuntimeQt::FeatureSet> shared, QObject* parent);
    ~QmlFeatureSet() override;

    VexaRuntimeQt::FeatureSet* rtFeatureSet() const { return m_set; }
    QObject* rtObject() override;
    const QObject* rtObject() const override;
    QString runtimeJsonText() const override;
    void setJson(const QVariantMap& json) override;

    QString objectIdFieldName() const;
    QString displayFieldName() const;
    QQmlListProperty<QmlField> fields();
    QVariantMap fieldAliases() const;
    QmlEnums::GeometryType geometryType() const;
    QString geometryTypeString() const;
    QmlSpatialReference* spatialReference() const;
    QQmlListProperty<QmlGraphic> graphics();
    QStringList objectIds() const;
    int count() const;

    static QString geometryTypeString(int geometryType);

private:
    static int fieldCount(QQmlListProperty<QmlField>* list);
    static QmlField* fieldAt(QQmlListProperty<QmlField>* list, int index);
    static int graphicCount(QQmlListProperty<QmlGraphic>* list);
    static QmlGraphic* graphicAt(QQmlListProperty<QmlGraphic>* list, int index);
    void fillFields();
    void fillGraphics();

    std::shared_ptr<VexaRuntimeQt::FeatureSet> m_shared;
    QPointer<VexaRuntimeQt::FeatureSet> m_set;
    QList<VexaRuntimeQt::Field> m_fields;
    QList<QPointer<VexaRuntimeQt::Graphic>> m_graphics;
};
