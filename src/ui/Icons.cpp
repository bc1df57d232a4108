/*
 * Supplies the program's pictures: symbolic icons from the compiled-in resources, recoloured to
 * one tint, and the application icon, painted with QPainter on a 256-unit grid. TintedIcon builds
 * each size through TintedPixmap, which first makes sure the resource file is registered. AppIcon
 * collects PaintAppIcon at several sizes.
 */
#include "ui/Icons.h"

#include <QPainter>
#include <QPainterPath>

// Resources of a static library are registered by hand.
static void InitIconResources() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, so the call sits in this global helper.
    Q_INIT_RESOURCE(icons);
}

namespace morvel {

namespace {
void EnsureResources() {
    // A function-local static is initialised once, even with concurrent callers, so registration
    // happens on the first call only.
    static const bool done = [] {
        InitIconResources();
        return true;
    }();
    (void)done;
}
}  // namespace

QColor IconTint() {
    return QColor(0x2A, 0x5D, 0xB0);
}

QPixmap TintedPixmap(const QString& name, int size, const QColor& tint) {
    EnsureResources();
    const QPixmap source(QStringLiteral(":/icons/%1.png").arg(name));
    QPixmap result(size, size);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(result.rect(), source);
    // SourceIn keeps the alpha just drawn and replaces every colour with the tint, so only the
    // icon's shape survives.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(result.rect(), tint);
    return result;
}

QIcon TintedIcon(const QString& name, const QColor& tint) {
    QIcon icon;
    // Each of the four sizes gets a tinted Normal pixmap and a grey Disabled one.
    for (const int size : {16, 24, 32, 48}) {
        icon.addPixmap(TintedPixmap(name, size, tint), QIcon::Normal);
        icon.addPixmap(TintedPixmap(name, size, QColor(0xA0, 0xA0, 0xA0)), QIcon::Disabled);
    }
    return icon;
}

QPixmap PaintAppIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // All drawing below uses 256-unit coordinates; for size 32 the scale is 0.125, so the 232-unit
    // tile becomes 29 pixels.
    p.scale(size / 256.0, size / 256.0);
    QLinearGradient background(0, 12, 0, 244);
    background.setColorAt(0, QColor(0x3D, 0x7B, 0xD9));
    background.setColorAt(1, QColor(0x1F, 0x4F, 0x9E));
    p.setPen(Qt::NoPen);
    p.setBrush(background);
    p.drawRoundedRect(QRectF(12, 12, 232, 232), 44, 44);

    QPainterPath page;
    page.moveTo(64, 40);
    page.lineTo(160, 40);
    page.lineTo(200, 80);
    page.lineTo(200, 216);
    page.quadTo(200, 224, 192, 224);
    page.lineTo(64, 224);
    page.quadTo(56, 224, 56, 216);
    page.lineTo(56, 48);
    page.quadTo(56, 40, 64, 40);
    p.setBrush(Qt::white);
    p.drawPath(page);
    QPainterPath fold;
    fold.moveTo(160, 40);
    fold.lineTo(160, 72);
    fold.quadTo(160, 80, 168, 80);
    fold.lineTo(200, 80);
    fold.closeSubpath();
    p.setBrush(QColor(0xC9, 0xD8, 0xF0));
    p.drawPath(fold);

    struct Bar {
        qreal x, y, w;
        QColor color;
    };
    const Bar bars[] = {{76, 96, 44, QColor(0x1F, 0x4F, 0x9E)},   {128, 96, 52, QColor(0xC0, 0x39, 0x2B)},
                        {92, 124, 60, QColor(0x2E, 0x8B, 0x57)},  {92, 152, 36, QColor(0x8E, 0x44, 0xAD)},
                        {136, 152, 40, QColor(0x1F, 0x4F, 0x9E)}, {76, 180, 72, QColor(0x7F, 0x8C, 0x8D)}};
    for (const Bar& bar : bars) {
        p.setBrush(bar.color);
        p.drawRoundedRect(QRectF(bar.x, bar.y, bar.w, 12), 6, 6);
    }
    return pixmap;
}

QIcon AppIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) icon.addPixmap(PaintAppIcon(size));
    return icon;
}

}  // namespace morvel
