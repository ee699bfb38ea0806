#pragma once

#include "core/QmlObject.h"
#include "symbology/QmlSymbol.h"

#include "symbology/UniqueValueInfo.h"

#include <QVariantList>

// UniqueValueInfo: one unique value entry, held by value. Its JSON joins the
// values with the delimiter: "," for one made in QML, a tab for one read
// from a renderer's list, until jsonDelimiter is written.
class QmlUniqueValueInfo : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QmlSymbol* symbol READ symbol WRITE setSymbol NOTIFY symbolChanged)
    Q_PROPERTY(QString jsonDelimiter READ jsonDelimiter WRITE setJsonDelimiter NOTIFY jsonDelimiterChanged)
    Q_PROPERTY(QVariantMap json READ json)

public:
    explicit QmlUniqueValueInfo(QObject* parent = nullptr);
    QmlUniqueValueInfo(const VexaRuntimeQt::UniqueValueInfo& info, QObject* parent);

    const VexaRuntimeQt::UniqueValueInfo& rtInfo() const { return m_info; }

    QString runtimeJsonText() const override;

    QVariantList value() const { return m_info.values(); }
    void setValue(const QVariantList& value);
    QString label() const { return m_info.label(); }
    void setLabel(const QString& label);
    QString description() const { return m_info.description(); }
    void setDescription(const QString& description);
    QmlSymbol* symbol() const;
    // Null is refused with a warning.
    void setSymbol(QmlSymbol* symbol);
    QString jsonDelimiter() const { return m_jsonDelimiter; }
    // Emits on every write.
    void setJsonDelimiter(const QString& delimiter);

signals:
    void valueChanged();
    void labelChanged();
    void descriptionChanged();
    void symbolChanged();
    void jsonDelimiterChanged();

private:
    VexaRuntimeQt::UniqueValueInfo m_info;
    QString m_jsonDelimiter;
};
