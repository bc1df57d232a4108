#pragma once
// The program's pictures: the button icons (tinted symbolic icons from the resources) and the
// program's own icon, painted here so that it needs no image renderer.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace morvel {

// Accent used for the button pictures.
QColor IconTint();
// A symbolic icon from the resources, tinted; a grey version is used when disabled.
QIcon TintedIcon(const QString& name, const QColor& tint = IconTint());
QPixmap TintedPixmap(const QString& name, int size, const QColor& tint = IconTint());
// The program's icon: a page of coloured source lines on a blue tile.
QPixmap PaintAppIcon(int size);
QIcon AppIcon();

}  // namespace morvel
