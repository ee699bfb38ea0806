#pragma once

#include "core/QmlObject.h"

#include "features/Feature.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

class QmlGeometry;

// One feature: attributes and a geometry. Made by QML it owns a new public
// feature; made for a public feature it borrows it and answers empty values
// once that feature is gone. Subtypes hand their own public object out
// through rtFeature(), so every member here acts on it.
class QmlFeature : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString uniqueId READ uniqueId CONSTANT)
    Q_PROPERTY(QStringList attributeNames READ attributeNames NOTIFY attributesChanged)
    Q_PROPERTY(QVariantMap attributes READ attributes WRITE setAttributes NOTIFY attributesChanged)
    Q_PROPERTY(QVariantMap typedAttributes READ typedAttributes WRITE setTypedAttributes NOTIFY attributesChanged)
    Q_PROPERTY(QmlGeometry* geometry READ geometry WRITE setGeometry NOTIFY geometryChanged)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlFeature(QObject* parent = nullptr);
    // For a public feature (not owned).
    QmlFeature(QObject* rtObject, QObject* parent);
    ~QmlFeature() override;

    virtual VexaRuntimeQt::Feature* rtFeature() const;
    QObject* rtObject() override;
    const QObject* rtObject() const override;
    QString runtimeJsonText() const override;
    void setJson(const QVariantMap& json) override;

    virtual QString uniqueId() const;
    QStringList attributeNames() const;
    QVariantMap attributes() const;
    virtual void setAttributes(const QVariantMap& attributes);
    virtual QVariantMap typedAttributes() const;
    void setTypedAttributes(const QVariantMap& attributes);
    QmlGeometry* geometry() const;
    virtual void setGeometry(QmlGeometry* geometry);

    Q_INVOKABLE QVariant attributeValue(const QString& fieldName) const;
    Q_INVOKABLE void setAttributeValue(const QString& fieldName, const QVariant& value);
    Q_INVOKABLE void removeAttribute(const QString& fieldName);
    Q_INVOKABLE virtual QVariant typedAttributeValue(const QString& fieldName) const;

signals:
    void attributesChanged();
    void geometryChanged();

protected:
    // For subtypes that hold their own public object (none here).
    QmlFeature(QObject* parent, bool sharedWrapper);

private:
    QPointer<VexaRuntimeQt::Feature> m_feature;
};
