#pragma once

#include "core/QmlObject.h"

#include "features/Field.h"

class QmlDomain;

// One attribute field, held by value, and the rule that turns a raw
// attribute value into the value type of a field.
class QmlField : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)
    Q_PROPERTY(QmlEnums::FieldType fieldType READ fieldType CONSTANT)
    Q_PROPERTY(QString fieldTypeString READ fieldTypeString CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString alias READ alias CONSTANT)
    Q_PROPERTY(int length READ length CONSTANT)
    Q_PROPERTY(bool isEditable READ isEditable CONSTANT)
    Q_PROPERTY(QmlDomain* domain READ domain CONSTANT)

public:
    explicit QmlField(QObject* parent = nullptr);
    QmlField(const VexaRuntimeQt::Field& field, QObject* parent);
    ~QmlField() override;

    const VexaRuntimeQt::Field& rtField() const { return m_field; }
    QString runtimeJsonText() const override;
    void setJson(const QVariantMap& json) override;

    QmlEnums::FieldType fieldType() const;
    QString fieldTypeString() const;
    QString name() const;
    QString alias() const;
    int length() const;
    bool isEditable() const;
    // A new wrapper on every read; null without domain.
    QmlDomain* domain() const;

    static QString fieldTypeString(int fieldType);
    // The value type an attribute of that field type holds; invalid for
    // types without one.
    static int valueType(int fieldType);
    // Converts the value in place to the field's value type; false (value
    // unchanged) when it already has that type or cannot be converted.
    static bool convertValueType(QVariant& value, const VexaRuntimeQt::Field& field);

private:
    VexaRuntimeQt::Field m_field;
};
