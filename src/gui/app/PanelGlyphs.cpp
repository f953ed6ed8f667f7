/*
 * Draws the panel's pictures, the scheme swatches and the panel's background in code rather than
 * from image files. Each picture function paints on a 16 x 16 grid through a painter that
 * picture() has already scaled by size / 16, and drawPicture picks the function by index.
 * actionIcon and trayIcon call picture() at several sizes and pixel ratios and gather the results
 * into QIcons; actionIcon also adds a greyed copy for the disabled state. The pictures share the
 * helpers drawNote, drawBadge and drawClockFace and the note colour constants, and background()
 * places the tray picture in its title strip.
 */
#include "app/PanelGlyphs.h"

#include "platform/ImageList.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

// Every picture is drawn on a 16 x 16 grid and scaled to the size asked for.
constexpr qreal Grid = 16.0;

// Each fill colour has a darker edge colour, and the two are passed together to drawNote.
const QColor NoteYellow(255, 228, 92);
const QColor NoteYellowEdge(176, 138, 16);
const QColor NoteBlue(150, 200, 255);
const QColor NoteBlueEdge(50, 100, 170);
const QColor NoteGreen(160, 225, 140);
const QColor NoteGreenEdge(60, 130, 50);
const QColor Ink(60, 60, 70);

// Round joins and caps stop path corners from ending in sharp mitre points and line ends from
// ending square, which shows once the grid is scaled up.
QPen outline(const QColor &color, qreal width = 1.0)
{
    QPen pen(color, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// A sticky note with its lower right corner turned up.
void drawNote(QPainter &p, const QRectF &r, const QColor &fill, const QColor &edge, bool lines = true)
{
    // The fold is 32% of the width. For width 11.5 it is 3.68, so the right edge stops 3.68 above
    // the bottom and a diagonal cuts off the corner.
    const qreal fold = r.width() * 0.32;
    QPainterPath body;
    body.moveTo(r.topLeft());
    body.lineTo(r.right(), r.top());
    body.lineTo(r.right(), r.bottom() - fold);
    body.lineTo(r.right() - fold, r.bottom());
    body.lineTo(r.left(), r.bottom());
    body.closeSubpath();
    QLinearGradient shade(r.topLeft(), r.bottomRight());
    shade.setColorAt(0, fill.lighter(112));
    shade.setColorAt(1, fill);
    p.setPen(outline(edge, 0.8));
    p.setBrush(shade);
    p.drawPath(body);

    // The turned-up corner is a triangle drawn after the body so it lies over the cut. It keeps
    // the edge pen set above but takes a darker fill.
    QPainterPath corner;
    corner.moveTo(r.right(), r.bottom() - fold);
    corner.lineTo(r.right() - fold, r.bottom() - fold);
    corner.lineTo(r.right() - fold, r.bottom());
    corner.closeSubpath();
    p.setBrush(fill.darker(125));
    p.drawPath(corner);

    // ShowAll and HideAll pass false, so their overlapping notes stay plain.
    if (!lines)
        return;
    p.setPen(outline(edge.lighter(130), 0.7));
    const qreal left = r.left() + r.width() * 0.2;
    // Text lines start at 30% of the height, step by 20%, and stop half a unit above the fold. For
    // drawNewNote (top 2.5, height 12, fold 3.68) the limit is 10.32, so lines fall at 6.1 and
    // 8.5, and 10.9 is skipped.
    for (qreal y = r.top() + r.height() * 0.3; y < r.bottom() - fold - 0.5; y += r.height() * 0.2)
        p.drawLine(QPointF(left, y), QPointF(r.right() - r.width() * 0.2, y));
}

// The badge's outline is its own fill darkened, so any fill colour gets a matching rim.
void drawBadge(QPainter &p, const QPointF &centre, qreal radius, const QColor &fill)
{
    p.setPen(outline(fill.darker(140), 0.7));
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
}

void drawNewNote(QPainter &p)
{
    // The green badge overlaps the note's top right, and the white plus is centred on it with arms
    // of 1.8 each way.
    drawNote(p, QRectF(1.5, 2.5, 11.5, 12), NoteYellow, NoteYellowEdge);
    drawBadge(p, QPointF(11.8, 4.2), 3.6, QColor(46, 158, 62));
    p.setPen(outline(Qt::white, 1.4));
    p.drawLine(QPointF(11.8, 2.4), QPointF(11.8, 6.0));
    p.drawLine(QPointF(10.0, 4.2), QPointF(13.6, 4.2));
}

void drawEditor(QPainter &p)
{
    // A list of notes: a page with coloured rows.
    p.setPen(outline(QColor(90, 90, 110), 0.8));
    p.setBrush(QColor(252, 252, 255));
    p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 120, 200));
    p.drawRect(QRectF(3, 2, 10, 2.5));
    // Four rows 2.2 units apart: the last swatch spans 12.2 to 13.7, inside the page, which ends
    // at 14.5.
    const QColor rows[] = {NoteYellow, NoteBlue, NoteGreen, NoteYellow};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(rows[i].darker(105));
        p.drawRect(QRectF(4, 5.6 + i * 2.2, 2, 1.5));
        p.setBrush(QColor(140, 140, 160));
        p.drawRect(QRectF(7, 6.0 + i * 2.2, 5, 0.8));
    }
}

void drawAbout(QPainter &p)
{
    // The gradient's centre (6, 5) sits up and left of the circle's centre (8, 8), giving a
    // highlight there.
    QRadialGradient ball(QPointF(6, 5), 9);
    ball.setColorAt(0, QColor(120, 175, 255));
    ball.setColorAt(1, QColor(30, 90, 200));
    p.setPen(outline(QColor(20, 60, 150), 0.8));
    p.setBrush(ball);
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // A dot above a rounded bar, both white on the blue ball, form the letter i.
    p.drawEllipse(QPointF(8, 4.8), 1.2, 1.2);
    p.drawRoundedRect(QRectF(7, 7, 2, 5.5), 0.6, 0.6);
}

void drawMinimize(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawRoundedRect(QRectF(3, 10.5, 10, 3), 1, 1);
}

void drawClose(QPainter &p)
{
    // Each stroke is drawn twice: first wide and dark, then narrower and bright on top. This order
    // leaves a dark border round the red cross.
    p.setPen(outline(QColor(150, 20, 20), 3.4));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
    p.setPen(outline(QColor(230, 60, 50), 2.0));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void drawOptions(QPainter &p)
{
    // A cog wheel: eight teeth around a ring.
    QPainterPath cog;
    const QPointF c(8, 8);
    constexpr int teeth = 8;
    // 32 points, four per tooth: i % 4 of 0 and 1 sit on the outer radius 7, and 2 and 3 on the
    // inner 5.2. The step is 11.25 degrees, and the -0.5 offset centres the first tooth on 0
    // degrees (from -5.625 to 5.625).
    for (int i = 0; i < teeth * 4; ++i) {
        const qreal angle = (i - 0.5) * M_PI * 2 / (teeth * 4);
        const qreal radius = (i % 4 < 2) ? 7.0 : 5.2;
        const QPointF point(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
        // Only the first point starts the subpath; each later one extends it.
        i == 0 ? cog.moveTo(point) : cog.lineTo(point);
    }
    cog.closeSubpath();
    // The path's default odd-even fill rule makes this inner circle a hole through the cog.
    cog.addEllipse(c, 2.2, 2.2);
    QLinearGradient metal(QPointF(2, 2), QPointF(14, 14));
    metal.setColorAt(0, QColor(200, 205, 215));
    metal.setColorAt(1, QColor(110, 115, 130));
    p.setPen(outline(QColor(70, 75, 90), 0.8));
    p.setBrush(metal);
    p.drawPath(cog);
}

void drawRestore(QPainter &p)
{
    // The panel itself, coming up.
    p.setPen(outline(NoteYellowEdge, 0.8));
    p.setBrush(NoteYellow);
    p.drawRoundedRect(QRectF(1.5, 7.5, 13, 7), 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(NoteYellowEdge);
    // Three squares at x 3, 7 and 11, each 2.5 wide; the last ends at 13.5, inside the panel's
    // edge at 14.5.
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(3 + i * 4, 10.5, 2.5, 2.5));
    p.setBrush(QColor(46, 158, 62));
    QPainterPath arrow;
    // The arrow points up, with its tip at y 0.8 and its shaft ending at 6.8, just above the
    // panel's top at 7.5.
    arrow.moveTo(8, 0.8);
    arrow.lineTo(12, 4.8);
    arrow.lineTo(9.4, 4.8);
    arrow.lineTo(9.4, 6.8);
    arrow.lineTo(6.6, 6.8);
    arrow.lineTo(6.6, 4.8);
    arrow.lineTo(4, 4.8);
    arrow.closeSubpath();
    p.drawPath(arrow);
}

void drawClockFace(QPainter &p, const QPointF &c, qreal r)
{
    p.setPen(outline(QColor(40, 60, 110), 0.9));
    p.setBrush(QColor(255, 255, 250));
    p.drawEllipse(c, r, r);
    p.setPen(outline(QColor(40, 40, 50), 1.0));
    // The long hand points straight up at 70% of the radius; the short one points right and
    // slightly down at 50%.
    p.drawLine(c, QPointF(c.x(), c.y() - r * 0.7));
    p.drawLine(c, QPointF(c.x() + r * 0.5, c.y() + r * 0.1));
}

void drawScheduled(QPainter &p)
{
    // The clock, centred at (10.5, 10.5) with radius 4.6, covers the note's lower right and
    // reaches 15.1, still inside the grid.
    drawNote(p, QRectF(1.5, 1.5, 10, 10.5), NoteYellow, NoteYellowEdge);
    drawClockFace(p, QPointF(10.5, 10.5), 4.6);
}

void drawShowAll(QPainter &p)
{
    // The notes step about 2.75 units down and right and are drawn back to front, so the yellow
    // one lies on top.
    drawNote(p, QRectF(1.0, 1.0, 8.5, 8.5), NoteBlue, NoteBlueEdge, false);
    drawNote(p, QRectF(3.8, 3.8, 8.5, 8.5), NoteGreen, NoteGreenEdge, false);
    drawNote(p, QRectF(6.5, 6.5, 8.5, 8.5), NoteYellow, NoteYellowEdge, false);
}

void drawHideAll(QPainter &p)
{
    const QColor paleEdge(150, 150, 150);
    drawNote(p, QRectF(1.0, 1.0, 8, 8), QColor(225, 225, 225), paleEdge, false);
    drawNote(p, QRectF(4.0, 3.5, 8, 8), QColor(240, 236, 210), paleEdge, false);
    // An arrow down into a tray line: the notes go away.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 60, 40));
    QPainterPath arrow;
    // The tip at (12, 13.2) points down, just above the dark tray bar drawn at y 14.
    arrow.moveTo(12, 13.2);
    arrow.lineTo(8.4, 9.4);
    arrow.lineTo(10.8, 9.4);
    arrow.lineTo(10.8, 6.0);
    arrow.lineTo(13.2, 6.0);
    arrow.lineTo(13.2, 9.4);
    arrow.lineTo(15.6, 9.4);
    arrow.closeSubpath();
    p.drawPath(arrow);
    p.setBrush(Ink);
    p.drawRect(QRectF(7.5, 14, 8.5, 1.5));
}

void drawExport(QPainter &p)
{
    // A text page with an arrow going into it.
    p.setPen(outline(QColor(90, 90, 110), 0.8));
    p.setBrush(QColor(252, 252, 255));
    p.drawRect(QRectF(4.5, 1.5, 10, 13));
    p.setPen(outline(QColor(140, 140, 160), 0.8));
    for (qreal y = 4.5; y < 13; y += 2.2)
        p.drawLine(QPointF(8.5, y), QPointF(12.5, y));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 120, 210));
    QPainterPath arrow;
    // The tip at (9.5, 9) lies inside the page; the tail starts at x 0.8, left of the page.
    arrow.moveTo(9.5, 9);
    arrow.lineTo(5.5, 5.2);
    arrow.lineTo(5.5, 7.6);
    arrow.lineTo(0.8, 7.6);
    arrow.lineTo(0.8, 10.4);
    arrow.lineTo(5.5, 10.4);
    arrow.lineTo(5.5, 12.8);
    arrow.closeSubpath();
    p.drawPath(arrow);
}

void drawTray(QPainter &p)
{
    // The pin is drawn after the note so it covers the note's top edge; its gradient centre sits
    // up and left of the head for a highlight.
    drawNote(p, QRectF(1.5, 2.5, 13, 12.5), NoteYellow, NoteYellowEdge);
    // A red pin holding the note.
    QRadialGradient head(QPointF(7.2, 2.6), 3.2);
    head.setColorAt(0, QColor(255, 140, 130));
    head.setColorAt(1, QColor(200, 30, 30));
    p.setPen(outline(QColor(120, 10, 10), 0.6));
    p.setBrush(head);
    p.drawEllipse(QPointF(8, 3.4), 2.6, 2.6);
}

void drawPicture(QPainter &p, int index)
{
    // Indexes without a case, such as 2 and 6, draw nothing and leave the canvas empty.
    switch (index) {
    case ppNewNote: drawNewNote(p); break;
    case ppEditor: drawEditor(p); break;
    case ppAbout: drawAbout(p); break;
    case ppMinimize: drawMinimize(p); break;
    case ppClose: drawClose(p); break;
    case ppOptions: drawOptions(p); break;
    case ppRestore: drawRestore(p); break;
    case ppScheduled: drawScheduled(p); break;
    case ppShowAll: drawShowAll(p); break;
    case ppHideAll: drawHideAll(p); break;
    case ppExport: drawExport(p); break;
    case ppTray: drawTray(p); break;
    default: break;
    }
}

} // namespace

namespace PanelGlyphs {

QPixmap picture(int index, int size, qreal ratio)
{
    // Scaling by size / Grid maps grid units to the size asked for: at size 24 the factor is 1.5,
    // so the grid point (8, 8) lands at (12, 12).
    QImage picture = transparentCanvas(QSize(size, size), ratio);
    QPainter p(&picture);
    // Antialiasing is needed because the shapes sit at fractional grid coordinates.
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / Grid, size / Grid);
    drawPicture(p, index);
    // The painter ends before the image is converted, so every stroke is in the image.
    p.end();
    return QPixmap::fromImage(picture);
}

// Drawn for a plain screen and for one scaled up to twice (or by the
// screen's own ratio): the icon picks the one that fits, never blowing up
// a small picture.
QIcon actionIcon(int index, std::initializer_list<int> sizes)
{
    QIcon icon;
    // Ratios 1 and 2 are always drawn; a screen with another ratio, such as 1.5, adds a third
    // pixmap for each size.
    QList<qreal> ratios{1.0, 2.0};
    if (!ratios.contains(screenPixelRatio()))
        ratios.append(screenPixelRatio());
    for (int size : sizes) {
        for (qreal ratio : std::as_const(ratios)) {
            const QPixmap pixmap = picture(index, size, ratio);
            icon.addPixmap(pixmap, QIcon::Normal);
            // Each normal pixmap gets a greyed copy at the same size and ratio for the disabled
            // state.
            icon.addPixmap(QPixmap::fromImage(greyedImage(pixmap.toImage(), 120, 60)), QIcon::Disabled);
        }
    }
    return icon;
}

QIcon trayIcon()
{
    QIcon icon;
    // Sizes in the tray's own pixels, whatever the screen's scale.
    for (int size : {16, 22, 24, 32, 44, 48, 64, 128, 256})
        icon.addPixmap(picture(ppTray, size, 1.0));
    return icon;
}

QPixmap schemeSwatch(int size, const QColor &background, const QColor &header, const QColor &text, qreal ratio)
{
    QImage swatch = transparentCanvas(QSize(size, size), ratio);
    QPainter p(&swatch);
    // The swatch uses the same 16-unit grid, so the 1-unit border pen also scales with the size.
    p.scale(size / Grid, size / Grid);
    p.setPen(QPen(QColor(0, 0, 0, 110), 1));
    p.setBrush(background);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(header);
    p.drawRect(QRectF(4, 4, 8, 2.2));
    p.setBrush(text);
    p.drawRect(QRectF(3.5, 8, 9, 1.3));
    p.drawRect(QRectF(3.5, 10.8, 6, 1.3));
    p.end();
    return QPixmap::fromImage(swatch);
}

QPixmap background(QSize size, const QString &title, qreal ratio)
{
    QImage plate = transparentCanvas(size, ratio);
    QPainter p(&plate);
    // Insetting by half a pixel puts the 1-pixel border on whole pixels; for 181 x 46 it runs from
    // 0.5 to 180.5 across.
    const QRectF outer(0.5, 0.5, size.width() - 1, size.height() - 1);

    QLinearGradient body(outer.topLeft(), outer.bottomLeft());
    body.setColorAt(0, QColor(255, 247, 190));
    body.setColorAt(1, QColor(246, 222, 110));
    p.setPen(QPen(QColor(168, 132, 24), 1));
    p.setBrush(body);
    p.drawRect(outer);

    // The title strip, a shade darker, with the program's name.
    constexpr qreal stripHeight = 18;
    // The strip fills the area inside the border from y 1 to 18, and the separator line follows at
    // 18.5.
    const QRectF strip(1, 1, size.width() - 2, stripHeight - 1);
    QLinearGradient stripShade(QPointF(0, 0), QPointF(0, stripHeight));
    stripShade.setColorAt(0, QColor(248, 214, 80));
    stripShade.setColorAt(1, QColor(236, 192, 50));
    p.setPen(Qt::NoPen);
    p.setBrush(stripShade);
    p.drawRect(strip);
    p.setPen(QColor(190, 150, 30));
    p.drawLine(QPointF(1, stripHeight + 0.5), QPointF(size.width() - 1, stripHeight + 0.5));

    // The 14-pixel tray picture at (4, 2) fits within the strip's height and is drawn at the
    // plate's own ratio.
    p.drawPixmap(4, 2, picture(ppTray, 14, ratio));
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(100, 70, 0));
    // The text starts at x 21, right of the picture, which ends at 18. With the 181 width it is
    // 121 wide and ends at 142, before the small buttons at 146.
    p.drawText(QRectF(21, 1, size.width() - 60, stripHeight - 1), Qt::AlignLeft | Qt::AlignVCenter, title);

    // Grooves between the three button groups.
    for (qreal x : {29.5, 106.5}) {
        p.setPen(QColor(200, 165, 50));
        p.drawLine(QPointF(x, 22), QPointF(x, size.height() - 5));
        p.setPen(QColor(255, 252, 225));
        p.drawLine(QPointF(x + 1, 22), QPointF(x + 1, size.height() - 5));
    }
    p.end();
    return QPixmap::fromImage(plate);
}

} // namespace PanelGlyphs
