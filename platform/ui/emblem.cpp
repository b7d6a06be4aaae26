#include "platform/ui/emblem.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tulve::ui {

namespace {

// Draws the emblem into a square of the given side; every measure is a share of it.
QPixmap drawEmblem(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal u = side / 64.0;   // the emblem is drawn on a 64 x 64 grid

    // The badge: a blue disc with a lighter rim.
    p.setPen(QPen(QColor(0x9f, 0xc5, 0xe8), 2 * u));
    p.setBrush(QColor(0x1f, 0x4e, 0x79));
    p.drawEllipse(QRectF(2 * u, 2 * u, 60 * u, 60 * u));

    // The sea: two waves across the lower part of the disc.
    QPainterPath clip;
    clip.addEllipse(QRectF(3 * u, 3 * u, 58 * u, 58 * u));
    p.save();
    p.setClipPath(clip);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x86, 0xc1));
    QPainterPath sea;
    sea.moveTo(0, 44 * u);
    for (int i = 0; i < 4; ++i)
        sea.quadTo((i * 16 + 8) * u, (i % 2 ? 47 : 41) * u, (i + 1) * 16 * u, 44 * u);
    sea.lineTo(64 * u, 64 * u);
    sea.lineTo(0, 64 * u);
    sea.closeSubpath();
    p.drawPath(sea);
    p.restore();

    // The platform: three legs into the sea, a deck, a derrick.
    const QColor steel(0xf2, 0xf2, 0xf2);
    p.setPen(QPen(steel, 2.5 * u, Qt::SolidLine, Qt::RoundCap));
    for (qreal x : {22.0, 32.0, 42.0})
        p.drawLine(QPointF(x * u, 32 * u), QPointF(x * u, 50 * u));
    p.setPen(Qt::NoPen);
    p.setBrush(steel);
    p.drawRect(QRectF(17 * u, 29 * u, 30 * u, 4 * u));
    p.setPen(QPen(steel, 1.8 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath derrick;
    derrick.moveTo(21 * u, 29 * u);
    derrick.lineTo(26 * u, 14 * u);
    derrick.lineTo(31 * u, 29 * u);
    derrick.moveTo(23 * u, 23 * u);
    derrick.lineTo(29 * u, 23 * u);
    p.drawPath(derrick);

    // The flare boom and its flame.
    p.drawLine(QPointF(40 * u, 29 * u), QPointF(47 * u, 17 * u));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf3, 0x9c, 0x12));
    QPainterPath flame;
    flame.moveTo(47 * u, 17 * u);
    flame.cubicTo(43 * u, 13 * u, 47 * u, 9 * u, 48 * u, 6 * u);
    flame.cubicTo(52 * u, 10 * u, 52 * u, 14 * u, 47 * u, 17 * u);
    p.drawPath(flame);
    return pixmap;
}

}  // namespace

QIcon ProgramEmblem() {
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(drawEmblem(side));
    return icon;
}

}  // namespace tulve::ui
