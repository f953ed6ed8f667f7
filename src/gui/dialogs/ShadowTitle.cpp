/*
 * Draws its text twice in a bold 20-point font: first a dark green copy one pixel right and down,
 * then a light green copy over it at the origin. setText refreshes both the size hint and the
 * painting.
 */
#include "dialogs/ShadowTitle.h"

#include <QPainter>

namespace {
const QColor ShadowGreen(0, 96, 0);
const QColor LightGreen(40, 180, 40);
} // namespace

ShadowTitle::ShadowTitle(QWidget *parent) : QWidget(parent)
{
    QFont title(QStringLiteral("Comic Sans MS"));
    title.setPointSize(20);
    title.setBold(true);
    setFont(title);
}

void ShadowTitle::setText(const QString &text)
{
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QSize ShadowTitle::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Two extra pixels each way leave room for the shadow, which is drawn one pixel right and
    // down.
    return QSize(metrics.horizontalAdvance(m_text) + 2, metrics.height() + 2);
}

void ShadowTitle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int baseline = QFontMetrics(font()).ascent();
    painter.setPen(ShadowGreen);
    painter.drawText(QPoint(1, baseline + 1), m_text);
    painter.setPen(LightGreen);
    painter.drawText(QPoint(0, baseline), m_text);
}
