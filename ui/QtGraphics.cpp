/*
 * Translates colours and fonts between the model's types and Qt's, and recolours widgets through
 * their palettes. A colour on its way to Qt is tried in turn as transparent, as a palette role and
 * as fixed RGB, so a system colour can come out differently when the application palette changes.
 * The way back yields plain RGB, so a system colour does not survive a round trip.
 */
#include "ui/QtGraphics.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

#include <cmath>

#include "ui/QtText.h"

namespace lumar {
namespace {

// The palette role that stands for a system colour, or -1.
int PaletteRole(TColor color) {
    switch (color) {
        case clBtnFace: case clMenu: return QPalette::Button;
        case clWindow: return QPalette::Base;
        case clWindowText: case clMenuText: return QPalette::Text;
        case clBtnText: return QPalette::ButtonText;
        case clHighlight: return QPalette::Highlight;
        case clHighlightText: return QPalette::HighlightedText;
        case clBtnShadow: return QPalette::Dark;
        case clBtnHighlight: return QPalette::Light;
        case cl3DDkShadow: return QPalette::Shadow;
        case cl3DLight: return QPalette::Midlight;
        case clInfoBk: return QPalette::ToolTipBase;
        case clInfoText: return QPalette::ToolTipText;
        default: return -1;
    }
}

// Red sits in the low byte: 0x00FF8000 gives red 0, green 128 and blue 255.
QColor FromRGB(TColor rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

}  // namespace

QColor ToQColor(TColor color) {
    if (color == clNone) return QColor(Qt::transparent);
    // System colours have 0x80 in the top byte. One without a palette role falls through to
    // ColorToRGB, as do all of them while no application object exists.
    if ((static_cast<uint32_t>(color) & 0xFF000000u) == 0x80000000u && qGuiApp) {
        int role = PaletteRole(color);
        if (role >= 0) return QGuiApplication::palette().color(static_cast<QPalette::ColorRole>(role));
    }
    return FromRGB(ColorToRGB(color));
}

TColor FromQColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

QFont ToQFont(const TFont& font) {
    QFont f(AnsiToQString(font.Name()));
    if (font.Size() > 0) f.setPointSize(font.Size());
    f.setBold(HasStyle(font.Style(), fsBold));
    f.setItalic(HasStyle(font.Style(), fsItalic));
    f.setUnderline(HasStyle(font.Style(), fsUnderline));
    f.setStrikeOut(HasStyle(font.Style(), fsStrikeOut));
    return f;
}

TFont FromQFont(const QFont& font, const TFont& base) {
    TFont f(base);
    f.SetName(QStringToAnsi(font.family()));
    // pointSizeF is -1 for a font sized in pixels, and then the size of `base` stays; 10.5 points
    // round to 11.
    if (font.pointSizeF() > 0) f.SetSize(static_cast<int>(std::lround(font.pointSizeF())));
    TFontStyles s = 0;
    if (font.bold()) s |= FontStyle(fsBold);
    if (font.italic()) s |= FontStyle(fsItalic);
    if (font.underline()) s |= FontStyle(fsUnderline);
    if (font.strikeOut()) s |= FontStyle(fsStrikeOut);
    f.SetStyle(s);
    return f;
}

void PaintWidgetBackground(QWidget* widget, TColor color) {
    // The palette is copied, changed and set back, so its other roles keep their colours.
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, ToQColor(color));
    widget->setPalette(p);
}

void PaintWidgetText(QWidget* widget, TColor color) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, ToQColor(color));
    widget->setPalette(p);
}

}  // namespace lumar
