#pragma once
// Colours and fonts of our model (TColor 0x00BBGGRR, TFont) in Qt's terms
// and back.
//
// System colours (clBtnFace, clWindowText, ...) follow the application's
// palette, so that drawings match the windows around them; without an
// application they take the platform layer's fixed values. clNone is
// transparent.

#include <QColor>
#include <QFont>
#include <QWidget>

#include "platform/rtl/Graphics.h"

namespace lumar {

QColor ToQColor(TColor color);
// Plain RGB; the alpha channel is dropped.
TColor FromQColor(const QColor& color);

// A panel's background (its palette's Window colour) and a label's text
// colour (WindowText), as colour previews show them.
void PaintWidgetBackground(QWidget* widget, TColor color);
void PaintWidgetText(QWidget* widget, TColor color);

// Family, point size and styles. The colour is not part of a QFont: draw
// with ToQColor(font.Color()).
QFont ToQFont(const TFont& font);
// Family, point size (rounded) and styles of `font`; colour and character
// set come from `base`, which a picker was opened with.
TFont FromQFont(const QFont& font, const TFont& base = TFont());

}  // namespace lumar
