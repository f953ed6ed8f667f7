#pragma once
// A font as the settings and notes describe it; turned into a QFont only
// when something is painted.

#include "platform/Color.h"

#include <QFont>
#include <QString>

struct FontStyle
{
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    bool operator==(const FontStyle &) const = default;
};

struct TFont
{
    QString Name = QStringLiteral("Comic Sans MS");
    int Size = 10; // points
    FontStyle Style;
    TColor Color = 0;
    int Charset = 1;

    // Copies what a note's fonts take from the settings: name, size, style.
    void AssignNameSizeStyle(const TFont &other)
    {
        Name = other.Name;
        Size = other.Size;
        Style = other.Style;
    }

    QFont toQFont() const
    {
        QFont font(Name);
        font.setPointSize(Size > 0 ? Size : 1);
        font.setBold(Style.Bold);
        font.setItalic(Style.Italic);
        font.setUnderline(Style.Underline);
        font.setStrikeOut(Style.StrikeOut);
        return font;
    }
};
