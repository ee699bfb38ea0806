#include "Settings.h"

#include "JsonSettingsFormat.h"
#include "UnwrappedVariant.h"
#include "base/VelkitLogging.h"

#include <QJSValue>
#include <QMetaProperty>

namespace {

bool isNullValue(const QVariant& value)
{
    return !value.isValid() || value.isNull() || value.userType() == QMetaType::Nullptr;
}

bool isBlankText(const QVariant& value)
{
    return value.userType() == QMetaType::QString && value.toString().trimmed().isEmpty();
}

bool isNumber(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// A whole number equals the same real number (scripts hand either).
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (isNumber(a) && isNumber(b))
        return a.toDouble() == b.toDouble();
    return a == b;
}

} // namespace

Settings::Settings(QObject* parent)
    : SettingsBase(parent)
{ }

Settings::Settings(const QString& fileName, QSettings::Format format, QObject* parent)
    : SettingsBase(fileName, format, parent)
{ }

QSettings::Format Settings::jsonFormat()
{
    static const QSettings::Format format = [] {
        const QSettings::Format registered = QSettings::registerFormat(
            QStringLiteral("json"), &JsonSettingsFormat::read, &JsonSettingsFormat::write, Qt::CaseSensitive);
        qCDebug(velkitFileCategory) << Q_FUNC_INFO << "Registered JSON settings format" << registered;
        return registered;
    }();
    return format;
}

QVariant Settings::value(const QString& key, const QVariant& defaultValue) const
{
    const QVariant stored = QSettings::value(key, defaultValue);
    if (isNullValue(stored) || isBlankText(stored))
        return defaultValue;
    return stored;
}

void Settings::setValue(const QString& key, const QVariant& value, const QVariant& defaultValue)
{
    const QVariant plain = unwrapped(value);
    const QVariant plainDefault = unwrapped(defaultValue);
    if (isNullValue(plain) || isBlankText(plain) || (!isNullValue(plainDefault) && sameValue(plain, plainDefault))) {
        QSettings::remove(key);
        return;
    }
    QSettings::setValue(key, plain);
    emit valueChanged(key);
}

QColor Settings::colorValue(const QString& key, const QColor& defaultValue) const
{
    const QVariant stored = value(key, defaultValue);
    if (stored.userType() == QMetaType::QColor)
        return stored.value<QColor>();
    return QColor(stored.toString());
}

void Settings::setColorValue(const QString& key, const QColor& value)
{
    setValue(key, value.name(value.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb));
}

bool Settings::boolValue(const QString& key, bool defaultValue) const
{
    return value(key, defaultValue).toBool();
}

double Settings::numberValue(const QString& key, double defaultValue) const
{
    return value(key, defaultValue).toDouble();
}

void Settings::remove(const QString& key)
{
    QSettings::remove(key);
}

bool Settings::contains(const QString& key) const
{
    return QSettings::contains(key);
}

void Settings::classBegin()
{
    qCDebug(velkitFileCategory) << Q_FUNC_INFO;
}

void Settings::componentComplete()
{
    qCDebug(velkitFileCategory) << Q_FUNC_INFO;
    connectProperties();
    readProperties();
}

// The properties the QML declaration adds follow the type's own.
void Settings::connectProperties()
{
    const QMetaObject* meta = metaObject();
    const QMetaMethod slot = meta->method(meta->indexOfSlot("onPropertyChanged()"));
    for (int i = staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.hasNotifySignal())
            continue;
        connect(this, property.notifySignal(), this, slot);
        qCDebug(velkitFileCategory) << Q_FUNC_INFO << i << property.name() << slot.methodIndex();
    }
}

void Settings::readProperties()
{
    const QMetaObject* meta = metaObject();
    for (int i = staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromUtf8(property.name());
        const QVariant current = unwrapped(property.read(this));
        const QVariant stored = value(name, current);

        if (!isNullValue(stored)) {
            if (!current.isValid()) {
                property.write(this, stored);
            } else {
                QVariant converted = stored;
                if (converted.convert(current.userType()) && !sameValue(converted, current))
                    property.write(this, converted);
            }
        }
        if (!contains(name) && current.isValid())
            setValue(name, current);
    }
}

void Settings::onPropertyChanged()
{
    const QMetaMethod signal = metaObject()->method(senderSignalIndex());
    QByteArray name = signal.name();
    name.chop(int(qstrlen("Changed")));
    setValue(QString::fromUtf8(name), property(name.constData()));
}
