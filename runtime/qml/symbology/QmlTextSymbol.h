#pragma once

#include "symbology/QmlMarkerSymbol.h"

#include "symbology/TextSymbol.h"

// TextSymbol: a text drawn at a point with its font, colours and alignments.
class QmlTextSymbol : public QmlMarkerSymbol
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(float size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY fontFamilyChanged)
    Q_PROPERTY(bool bold READ bold WRITE setBold NOTIFY boldChanged)
    Q_PROPERTY(bool italic READ italic WRITE setItalic NOTIFY italicChanged)
    Q_PROPERTY(bool underline READ underline WRITE setUnderline NOTIFY underlineChanged)
    Q_PROPERTY(bool strikeThrough READ strikeThrough WRITE setStrikeThrough NOTIFY strikeThroughChanged)
    Q_PROPERTY(bool antiAliased READ antiAliased WRITE setAntiAliased NOTIFY antiAliasedChanged)
    Q_PROPERTY(float textOutlineWidth READ textOutlineWidth WRITE setTextOutlineWidth NOTIFY textOutlineWidthChanged)
    Q_PROPERTY(QColor textOutlineColor READ textOutlineColor WRITE setTextOutlineColor NOTIFY textOutlineColorChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(bool rightToLeft READ rightToLeft WRITE setRightToLeft NOTIFY rightToLeftChanged)
    Q_PROPERTY(QmlEnums::HorizontalAlignment horizontalAlignment READ horizontalAlignment WRITE setHorizontalAlignment
            NOTIFY horizontalAlignmentChanged)
    Q_PROPERTY(QmlEnums::VerticalAlignment verticalAlignment READ verticalAlignment WRITE setVerticalAlignment NOTIFY
            verticalAlignmentChanged)

public:
    explicit QmlTextSymbol(QObject* parent = nullptr);
    QmlTextSymbol(const VexaRuntimeQt::TextSymbol& symbol, QObject* parent);

    VexaRuntimeQt::MarkerSymbol& rtMarkerSymbol() override { return m_symbol; }
    const VexaRuntimeQt::MarkerSymbol& rtMarkerSymbol() const override { return m_symbol; }
    void emitAllChanged() override;

    QString text() const { return m_symbol.text(); }
    void setText(const QString& text);
    float size() const { return m_symbol.size(); }
    void setSize(float size);
    QColor textColor() const { return m_symbol.textColor(); }
    void setTextColor(const QColor& textColor);
    QString fontFamily() const { return m_symbol.fontFamily(); }
    void setFontFamily(const QString& fontFamily);
    bool bold() const { return m_symbol.bold(); }
    void setBold(bool bold);
    bool italic() const { return m_symbol.italic(); }
    void setItalic(bool italic);
    bool underline() const { return m_symbol.underline(); }
    void setUnderline(bool underline);
    bool strikeThrough() const { return m_symbol.strikeThrough(); }
    void setStrikeThrough(bool strikeThrough);
    bool antiAliased() const { return m_symbol.antiAliased(); }
    void setAntiAliased(bool antiAliased);
    float textOutlineWidth() const { return m_symbol.textOutlineWidth(); }
    void setTextOutlineWidth(float textOutlineWidth);
    QColor textOutlineColor() const { return m_symbol.textOutlineColor(); }
    void setTextOutlineColor(const QColor& textOutlineColor);
    QColor backgroundColor() const { return m_symbol.backgroundColor(); }
    void setBackgroundColor(const QColor& backgroundColor);
    bool rightToLeft() const { return m_symbol.rightToLeft(); }
    void setRightToLeft(bool rightToLeft);
    QmlEnums::HorizontalAlignment horizontalAlignment() const
    {
        return static_cast<QmlEnums::HorizontalAlignment>(m_symbol.horizontalAlignment());
    }
    void setHorizontalAlignment(QmlEnums::HorizontalAlignment horizontalAlignment);
    QmlEnums::VerticalAlignment verticalAlignment() const
    {
        return static_cast<QmlEnums::VerticalAlignment>(m_symbol.verticalAlignment());
    }
    void setVerticalAlignment(QmlEnums::VerticalAlignment verticalAlignment);

signals:
    void textChanged();
    void sizeChanged();
    void textColorChanged();
    void fontFamilyChanged();
    void boldChanged();
    void italicChanged();
    void underlineChanged();
    void strikeThroughChanged();
    void antiAliasedChanged();
    void textOutlineWidthChanged();
    void textOutlineColorChanged();
    void backgroundColorChanged();
    void rightToLeftChanged();
    void horizontalAlignmentChanged();
    void verticalAlignmentChanged();

private:
    VexaRuntimeQt::TextSymbol m_symbol;
};
