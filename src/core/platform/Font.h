#pragma once
// A font as the settings and notes describe it; turned into a QFont only
// when something is painted.

#include "platform/Color.h"

#include <QFont>
#include <QString>

struct FontStyle
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const FontStyle &) const = default;
};

struct FontSpec
{
    QString name = QStringLiteral("Comic Sans MS");
    int size = 10; // points
    FontStyle style;
    Rgb color = 0;
    int charset = 1;

    // Copies what a note's fonts take from the settings: name, size, style.
    void assignNameSizeStyle(const FontSpec &other)
    {
        name = other.name;
        size = other.size;
        style = other.style;
    }

    QFont toQFont() const
    {
        QFont font(name);
        font.setPointSize(size > 0 ? size : 1);
        font.setBold(style.bold);
        font.setItalic(style.italic);
        font.setUnderline(style.underline);
        font.setStrikeOut(style.strikeOut);
        return font;
    }
};
