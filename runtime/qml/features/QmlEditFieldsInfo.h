#pragma once

#include "core/QmlObject.h"

#include "features/EditFieldsInfo.h"

// The fields a service or table keeps its editor tracking in. A json
// assignment fills it without a signal; reading json is not supported.
class QmlEditFieldsInfo : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString creationDateField READ creationDateField CONSTANT)
    Q_PROPERTY(QString creatorField READ creatorField CONSTANT)
    Q_PROPERTY(QString editDateField READ editDateField CONSTANT)
    Q_PROPERTY(QString editorField READ editorField CONSTANT)
    Q_PROPERTY(QString realm READ realm CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlEditFieldsInfo(QObject* parent = nullptr);
    QmlEditFieldsInfo(const VexaRuntimeQt::EditFieldsInfo& info, QObject* parent);
    ~QmlEditFieldsInfo() override;

    void setJson(const QVariantMap& json) override;

    QString creationDateField() const { return m_info.creationDateField(); }
    QString creatorField() const { return m_info.creatorField(); }
    QString editDateField() const { return m_info.editDateField(); }
    QString editorField() const { return m_info.editorField(); }
    QString realm() const { return m_info.realm(); }

private:
    VexaRuntimeQt::EditFieldsInfo m_info;
};
