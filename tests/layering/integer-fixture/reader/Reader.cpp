// What the bounded-integer check must catch, and what it must leave.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cmath>

struct Reader {
    int width = 0;
    int height = 0;
    int dpi = 0;
    int tolerance = 0;
    qint64 id = 0;

    void read(const QVariantMap& map, const QString& text)
    {
        QList<double> display;
        for (const QString& part : text.split(QLatin1Char(',')))
            display.append(part.toDouble());
        width = int(display.at(0));                          // caught: a list of doubles
        height = static_cast<int>(map.value("h").toDouble()); // caught: a double read
        tolerance = map.value("tolerance").toInt();          // caught: a map's variant
        const QVariant member = map.value("id");
        id = member.toLongLong();                            // caught: a variant
        const double scale = map.value("scale").toDouble();
        dpi = qRound(scale * 96);                            // caught: a rounding of a double
        dpi = (int)std::floor(scale);                        // caught: a C-style cast
        const QStringList parts = text.split(QLatin1Char(','));
        width = parts.at(0).toInt();                         // left: a text's digits
        height = text.trimmed().toInt();                     // left: a text's digits
        switch (member.userType()) {
        case QMetaType::Int:
            dpi = member.toInt();                            // left: exactly an int
            break;
        case QMetaType::Double:
            dpi = member.toInt();                            // caught: a double under its own case
            break;
        }
        // int(scale) in a comment, and "int(scale)" in a text, are left.
        const char* words = "static_cast<int>(scale)";
        static_cast<void>(words);
    }
};
