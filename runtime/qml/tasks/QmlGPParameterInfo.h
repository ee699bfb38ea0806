#pragma once

#include "core/QmlEnums.h"
#include "core/QmlObject.h"

#include "tasks/GPParameterInfo.h"

#include <QStringList>

class QmlGPParameter;

// The description of one parameter of a service task, a value shared with
// the info it came from.
class QmlGPParameterInfo : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString displayName READ displayName CONSTANT)
    Q_PROPERTY(QString category READ category CONSTANT)
    Q_PROPERTY(QmlGPParameter* dataType READ dataType CONSTANT)
    Q_PROPERTY(QmlEnums::ParamDirection direction READ direction CONSTANT)
    Q_PROPERTY(QmlEnums::ParamType parameterType READ parameterType CONSTANT)
    Q_PROPERTY(QStringList choiceList READ choiceList CONSTANT)
    Q_PROPERTY(QmlGPParameter* defaultValue READ defaultValue CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    QmlGPParameterInfo(const VexaRuntimeQt::GPParameterInfo& info, QObject* parent);
    ~QmlGPParameterInfo() override;

    QString name() const;
    QString displayName() const;
    QString category() const;
    // New wrappers per read; null when the info has none.
    QmlGPParameter* dataType() const;
    QmlGPParameter* defaultValue() const;
    QmlEnums::ParamDirection direction() const;
    QmlEnums::ParamType parameterType() const;
    QStringList choiceList() const;

private:
    VexaRuntimeQt::GPParameterInfo m_info;
};
