// The system folder's icons, drawn as smooth shapes on a 32-unit square: flat
// colours shaded from light above to deeper below, each with a dark outline
// of its own hue so that it reads on light and dark slots alike.
#include "system_icons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>

#include "smooth_shapes.h"

namespace artwork {

namespace {

// An ellipse turned by `degrees` about its centre.
QPainterPath TurnedEllipse(QPointF centre, qreal rx, qreal ry, qreal degrees) {
  QPainterPath path;
  path.addEllipse(QPointF(0, 0), rx, ry);
  QTransform turn;
  // QTransform applies the latest call first: points turn about the origin, where the ellipse was
  // built, and then move to the centre. In the other order the centre itself would swing around
  // the origin. With y pointing down, positive degrees turn clockwise.
  turn.translate(centre.x(), centre.y());
  turn.rotate(degrees);
  return turn.map(path);
}

// A star of `points` tips, the first straight up.
QPainterPath Star(QPointF centre, qreal outer, qreal inner, int points) {
  QPolygonF star;
  // Corners alternate between the two radii: five tips make ten corners 36 degrees apart, with
  // tips at 0, 72, 144 and so on and notches halfway between.
  for (int i = 0; i < 2 * points; ++i) {
    const qreal radius = i % 2 == 0 ? outer : inner;
    QTransform turn;
    turn.rotate(180.0 * i / points);
    // Up is negative y. The turn is about the origin, so the centre is added afterwards; Star({16,
    // 17}, 15, ...) has its first tip at (16, 2).
    star << centre + turn.map(QPointF(0, -radius));
  }
  QPainterPath path;
  path.addPolygon(star);
  path.closeSubpath();
  return path;
}

// ---- shell32: the folder.

void DrawFolder(QPainter& p) {
  // QColor ignores the alpha bits of a plain number, so six-digit values like this come out
  // opaque.
  const QColor outline(0x7A5200);
  // Corners lie on half units because a pen one unit wide then covers whole pixels: an edge at 2.5
  // spans 2 to 3 and stays crisp under antialiasing.
  Shape(p,
        Polygon({{2.5, 27.5}, {2.5, 6.5}, {4, 5}, {11, 5}, {13.5, 7.5}, {28.5, 7.5}, {28.5, 27.5}}),
        Shade(0xF0C030, 0xC08A00, 5, 28), outline);
  // The sheet goes between the back and the front. The front starts at 12.5 and hides its lower
  // part, so just the strip from 9.5 down to there stays visible.
  Shape(p, Polygon({{5.5, 24}, {5.5, 9.5}, {25.5, 9.5}, {25.5, 24}}), QColor(Qt::white),
        QColor(0x9A9A9A));
  // The front, open a little.
  Shape(p, Polygon({{2.5, 27.5}, {5.5, 12.5}, {30.5, 12.5}, {28.5, 27.5}}),
        Shade(0xFFE680, 0xF2B705, 12, 28), outline);
  p.setPen(Line(QColor(255, 255, 255, 170)));
  p.drawLine(QPointF(6.8, 13.8), QPointF(28.8, 13.8));
}

// ---- shell32's stand-ins.

void DrawDocument(QPainter& p) {
  const QColor outline(0x404048);
  Shape(p, Polygon({{6.5, 2.5}, {19.5, 2.5}, {25.5, 8.5}, {25.5, 29.5}, {6.5, 29.5}}),
        Shade(Qt::white, 0xE2E6EC), outline);
  // The flap shares the points (19.5, 2.5) and (25.5, 8.5) with the page's cut corner; moving one
  // shape alone would open a gap.
  Shape(p, Polygon({{19.5, 2.5}, {19.5, 8.5}, {25.5, 8.5}}), QColor(0xCFD5DD), outline);
  p.setPen(FlatLine(0x3C6EB4, 1.0));
  p.drawLine(QPointF(9, 6.5), QPointF(16, 6.5));
  p.setPen(FlatLine(0x8A9BB0, 1.0));
  constexpr qreal kLineEnds[] = {23, 20, 23, 21, 23, 17};
  qreal y = 11.5;
  // Six lines from 11.5 in steps of 3 end at 26.5. A seventh would land on 29.5, the page's bottom
  // edge.
  for (const qreal end : kLineEnds) {
    p.drawLine(QPointF(9, y), QPointF(end, y));
    y += 3;
  }
}

// A classic window: grey frame, blue title, white pane.
void DrawProgram(QPainter& p) {
  p.setPen(Line(0x202020));
  p.setBrush(QColor(0xC0C0C0));
  p.drawRect(QRectF(2.5, 4.5, 27, 23));
  p.setPen(Qt::NoPen);
  // The frame's outline takes pixel columns 2 and 29 and rows 4 and 27, so the bevel lies just
  // inside it: white above and left, grey below and right, which makes the window look raised.
  p.fillRect(QRect(3, 5, 26, 1), Qt::white);
  p.fillRect(QRect(3, 5, 1, 22), Qt::white);
  p.fillRect(QRect(4, 26, 25, 1), QColor(0x808080));
  p.fillRect(QRect(28, 6, 1, 21), QColor(0x808080));
  QLinearGradient title(4, 0, 28, 0);
  title.setColorAt(0, QColor(0x000080));
  title.setColorAt(1, QColor(0x1084D0));
  p.fillRect(QRect(5, 7, 22, 4), title);
  for (const int x : {19, 23}) {
    p.fillRect(QRect(x, 8, 3, 2), QColor(0xC0C0C0));
  }
  p.fillRect(QRect(5, 12, 22, 13), QColor(0x808080));
  // One pixel further right and down than the grey beneath, so grey remains along the top and left
  // and the pane looks sunken.
  p.fillRect(QRect(6, 13, 21, 12), Qt::white);
  p.fillRect(QRect(8, 15, 6, 4), QColor(0x4CAF50));
  p.fillRect(QRect(16, 15, 8, 1), QColor(0xA0A0A0));
  p.fillRect(QRect(16, 17, 6, 1), QColor(0xA0A0A0));
  p.fillRect(QRect(8, 21, 16, 1), QColor(0xA0A0A0));
}

// Body, teeth and hole are combined into one path before painting, so a single outline follows the
// whole contour and the hole stays transparent. Each tooth is built above the origin from -14.5 to
// -8.5; its foot lies inside the circle of radius 10, so the union leaves no gap.
void DrawGear(QPainter& p) {
  QPainterPath gear = Circle(kCentre, 10);
  for (int i = 0; i < 8; ++i) {
    QPainterPath tooth;
    tooth.addRoundedRect(QRectF(-3, -14.5, 6, 6), 1, 1);
    QTransform turn;
    turn.translate(kCentre.x(), kCentre.y());
    // The extra 22.5 degrees, half a step, puts a gap instead of a tooth straight up.
    turn.rotate(45.0 * i + 22.5);
    gear = gear.united(turn.map(tooth));
  }
  gear = gear.subtracted(Circle(kCentre, 4.5));
  Shape(p, gear, Shade(0xE4E8EC, 0x76808C, 2, 30), 0x333B45);
  p.setPen(Line(QColor(255, 255, 255, 130)));
  // Shape leaves the gear's gradient as the brush; without this the highlight ring would be a
  // filled disc over the hole.
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(kCentre, 7.5, 7.5);
}

// A terminal: a dark screen with a prompt.
void DrawConsole(QPainter& p) {
  QPainterPath case_outline;
  case_outline.addRoundedRect(QRectF(2.5, 4.5, 27, 23), 2.5, 2.5);
  Shape(p, case_outline, Shade(0xB0BAC5, 0x6A7580, 4, 28), 0x1E252C);
  p.setPen(Qt::NoPen);
  p.fillRect(QRect(4, 9, 24, 17), Shade(0x2B3440, 0x10151B, 9, 26));
  struct Light {
    qreal x;
    QRgb color;
  };
  // The lights have no outline because NoPen is still set from the screen above.
  for (const Light& light : {Light{5.5, 0xFF5F56}, Light{8.5, 0xFFBD2E}, Light{11.5, 0x27C93F}}) {
    p.setBrush(QColor(light.color));
    p.drawEllipse(QPointF(light.x, 7), 1.1, 1.1);
  }
  p.setPen(Line(0x69F07A, 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({{7.5, 13}, {11, 16}, {7.5, 19}}));
  p.setPen(FlatLine(0x69F07A, 1.6));
  p.drawLine(QPointF(13, 19.2), QPointF(19, 19.2));
}

// ---- cool: the cheerful library.

void DrawStar(QPainter& p) {
  // The centre is one unit low to balance the star: the top tip is at 2, and the lower tips reach
  // 17 + 15 x cos 36, about 29.1.
  Shape(p, Star({16, 17}, 15, 6.4, 5), Shade(0xFFF59D, 0xFFB300, 2, 30), 0xB35C00, 1.2);
  Gleam(p, TurnedEllipse({12.5, 12}, 2.6, 1.5, -40));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x5D3300));
  p.drawEllipse(QPointF(13.5, 17), 1.1, 1.6);
  p.drawEllipse(QPointF(18.5, 17), 1.1, 1.6);
  p.setPen(Line(0x5D3300, 1.1));
  // drawPath fills even an open curve, as if a straight line closed it, so a leftover brush would
  // turn the smile into a solid shape.
  p.setBrush(Qt::NoBrush);
  QPainterPath smile;
  smile.moveTo(13.5, 20.5);
  smile.quadTo(16, 23, 18.5, 20.5);
  p.drawPath(smile);
}

// The outline runs from the bottom tip up the left side to the notch at (16, 8.5) and down the
// right. The right half mirrors the left, x becoming 32 - x, as 2.5 and 29.5, so a moved point
// needs its partner moved too.
void DrawHeart(QPainter& p) {
  QPainterPath heart;
  heart.moveTo(16, 28.5);
  heart.cubicTo(8, 22.5, 2.5, 16.5, 2.5, 11);
  heart.cubicTo(2.5, 6.5, 6, 3.5, 9.5, 3.5);
  heart.cubicTo(12.5, 3.5, 15, 5.5, 16, 8.5);
  heart.cubicTo(17, 5.5, 19.5, 3.5, 22.5, 3.5);
  heart.cubicTo(26, 3.5, 29.5, 6.5, 29.5, 11);
  heart.cubicTo(29.5, 16.5, 24, 22.5, 16, 28.5);
  Shape(p, heart, Shade(0xFF7C98, 0xD8103A, 3, 28), 0x80001C, 1.2);
  Gleam(p, TurnedEllipse({8.5, 9}, 3.2, 1.8, -40), 170);
  Gleam(p, Circle({12.2, 6.4}, 0.9), 170);
}

// Two beamed quavers.
void DrawNote(QPainter& p) {
  // The second note is the first moved by (14, -3): heads, stems and gleams all keep that offset.
  // The stem tops end inside the beam, and the union turns everything into one outline without
  // inner lines.
  QPainterPath note = TurnedEllipse({8.5, 25}, 4.6, 3.4, -22);
  note = note.united(TurnedEllipse({22.5, 22}, 4.6, 3.4, -22));
  QPainterPath stems;
  stems.addRect(QRectF(11.2, 6, 2, 19));
  stems.addRect(QRectF(25.2, 3, 2, 19));
  note = note.united(stems);
  note = note.united(Polygon({{11.2, 4.5}, {27.2, 1.5}, {27.2, 6.5}, {11.2, 9.5}}));
  Shape(p, note, Shade(0x9C7BFF, 0x4527A0, 2, 29), 0x261266, 1.1);
  Gleam(p, TurnedEllipse({7, 23.6}, 1.8, 1, -22), 140);
  Gleam(p, TurnedEllipse({21, 20.6}, 1.8, 1, -22), 140);
}

// Drawn upright, then turned to fly up and to the right.
void DrawRocket(QPainter& p) {
  p.save();
  // The last call acts first on the points: the centre goes to the origin, the drawing shrinks,
  // turns 45 degrees clockwise and moves back. So the outer fin corner (27, 26.5) lands near
  // (16.3, 30.1), and pens and gradients are scaled and turned as well.
  p.translate(kCentre);
  p.rotate(45);
  p.scale(0.93, 0.93);
  p.translate(-kCentre);

  // Flame and fins come before the body, which covers their inner ends.
  QPainterPath flame;
  flame.moveTo(12.5, 23);
  flame.cubicTo(12.5, 27, 14.5, 29, 16, 32.5);
  flame.cubicTo(17.5, 29, 19.5, 27, 19.5, 23);
  flame.closeSubpath();
  Shape(p, flame, Shade(0xFFF176, 0xFF5722, 23, 32), 0xC43E00, 1.2);

  const QBrush fin = Shade(0xFF6B6B, 0xC62828, 14, 26);
  Shape(p, Polygon({{11, 13.5}, {5, 21}, {5, 26.5}, {11.5, 22.5}}), fin, 0x6D0E0E, 1.2);
  Shape(p, Polygon({{21, 13.5}, {27, 21}, {27, 26.5}, {20.5, 22.5}}), fin, 0x6D0E0E, 1.2);

  QPainterPath body;
  body.moveTo(16, 1);
  body.cubicTo(22.5, 6, 22, 15, 20.5, 24);
  body.lineTo(11.5, 24);
  body.cubicTo(10, 15, 9.5, 6, 16, 1);
  QLinearGradient metal(10, 0, 22, 0);
  metal.setColorAt(0, QColor(0xFFFFFF));
  metal.setColorAt(1, QColor(0xB0BEC5));
  // The body is not drawn with Shape because its outline has to come after the red bands, or they
  // would paint over its inner half.
  p.setPen(Qt::NoPen);
  p.setBrush(metal);
  p.drawPath(body);
  p.save();
  // The bands are rectangles as wide as the picture, and the clip trims them to the hull. The
  // inner save and restore drop the clip but keep the turn.
  p.setClipPath(body);
  p.fillRect(QRectF(0, 0, kSize, 7), QColor(0xE53935));
  p.fillRect(QRectF(0, 20.5, kSize, 4), QColor(0xE53935));
  p.restore();
  p.setPen(Line(0x37474F, 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(body);

  Shape(p, Circle({16, 12.5}, 3.2), Shade(0xB3E5FC, 0x0288D1, 9, 16), 0x37474F, 1.2);
  Gleam(p, Circle({15, 11.5}, 1), 200);
  p.restore();
}

void DrawCat(QPainter& p) {
  const QColor outline(0x6D3A0A);
  QPainterPath head;
  head.addEllipse(QPointF(16, 18.5), 13, 10.5);
  // Joining the ears to the head first avoids outlines running across the forehead.
  head = head.united(Polygon({{4.5, 15}, {5, 2.5}, {14, 9}}));
  head = head.united(Polygon({{27.5, 15}, {27, 2.5}, {18, 9}}));
  Shape(p, head, Shade(0xFFC46B, 0xF57C00, 3, 29), outline, 1.2);

  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xFF9EB5));
  p.drawPolygon(QPolygonF({{7, 11}, {7.2, 5.5}, {11.5, 9}}));
  p.drawPolygon(QPolygonF({{25, 11}, {24.8, 5.5}, {20.5, 9}}));
  p.setBrush(QColor(0xFFE7C7));
  p.drawEllipse(QPointF(16, 23.5), 6.5, 4.3);

  p.setPen(Line(0xC25E00, 1.4));
  p.drawLine(QPointF(16, 9.5), QPointF(16, 12));
  p.drawLine(QPointF(13, 10), QPointF(13.6, 12.2));
  p.drawLine(QPointF(19, 10), QPointF(18.4, 12.2));

  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x2A1A0A));
  p.drawEllipse(QPointF(10.5, 17.5), 1.9, 2.5);
  p.drawEllipse(QPointF(21.5, 17.5), 1.9, 2.5);
  p.setBrush(Qt::white);
  // Both glints are shifted by (0.6, -0.9) from their eye, not mirrored, so the light comes from
  // one side.
  p.drawEllipse(QPointF(11.1, 16.6), 0.75, 0.75);
  p.drawEllipse(QPointF(22.1, 16.6), 0.75, 0.75);

  Shape(p, Polygon({{14.3, 20.8}, {17.7, 20.8}, {16, 22.6}}), QColor(0xFF6F91), 0xB0405A, 0.8);
  p.setPen(Line(outline, 1.0));
  p.setBrush(Qt::NoBrush);
  QPainterPath mouth;
  mouth.moveTo(16, 22.6);
  mouth.quadTo(15.5, 25, 13, 24.2);
  mouth.moveTo(16, 22.6);
  mouth.quadTo(16.5, 25, 19, 24.2);
  p.drawPath(mouth);
  p.setPen(Line(outline, 0.9));
  p.drawLine(QPointF(2, 20.5), QPointF(8.5, 21.8));
  p.drawLine(QPointF(2, 24.5), QPointF(8.5, 23.4));
  p.drawLine(QPointF(30, 20.5), QPointF(23.5, 21.8));
  p.drawLine(QPointF(30, 24.5), QPointF(23.5, 23.4));
}

void DrawFlower(QPainter& p) {
  const QColor leaf_outline(0x2E7D32);
  QPainterPath stem;
  stem.moveTo(16, 18);
  stem.quadTo(17.5, 24, 16, 30.5);
  p.setBrush(Qt::NoBrush);
  p.setPen(Line(leaf_outline, 3.2));
  p.drawPath(stem);
  // The same curve again, thinner: 1.4 over 3.2 leaves a dark edge of 0.9 on each side.
  p.setPen(Line(0x7CCB5E, 1.4));
  p.drawPath(stem);
  const QBrush leaf = Shade(0x9CCC65, 0x43A047, 21, 30);
  Shape(p, TurnedEllipse({21.3, 25.2}, 4.6, 2.2, -35), leaf, leaf_outline);
  Shape(p, TurnedEllipse({10.8, 26.2}, 4.2, 2, 35), leaf, leaf_outline);

  const QPointF middle(16, 12);
  QPainterPath petals;
  for (int i = 0; i < 5; ++i) {
    QTransform turn;
    turn.rotate(72.0 * i);
    // Petals of radius 5 lie 6 from the middle, about 7.1 apart, so neighbours overlap and merge.
    // A small hole, up to about 1.3 from the middle, stays open until the disc of radius 3.6
    // covers it.
    petals = petals.united(Circle(middle + turn.map(QPointF(0, -6)), 5));
  }
  Shape(p, petals, Shade(0xFF9ED0, 0xE91E63, 1, 22), 0xAD1457, 1.1);
  Shape(p, Circle(middle, 3.6), Shade(0xFFF176, 0xFFA000, 8, 16), 0xE65100, 1.0);
  Gleam(p, Circle({14.8, 10.8}, 1), 170);
}

void DrawSun(QPainter& p) {
  QPainterPath rays;
  for (int i = 0; i < 8; ++i) {
    const qreal tip = i % 2 == 0 ? 15 : 13.5;
    QTransform turn;
    turn.translate(kCentre.x(), kCentre.y());
    turn.rotate(45.0 * i);
    rays = rays.united(turn.map(Polygon({{-3.2, -9}, {0, -tip}, {3.2, -9}})));
  }
  Shape(p, rays, Shade(0xFFB74D, 0xFF7043), 0xD84315, 1.0);
  // Drawn after the rays to hide their feet: those corners are about 9.55 from the centre, and the
  // disc with half its outline reaches 9.9.
  Shape(p, Circle(kCentre, 9.3), Shade(0xFFF59D, 0xFFC107, 7, 25), 0xE65100, 1.2);

  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 120, 120, 110));
  p.drawEllipse(QPointF(11.3, 18.3), 1.8, 1.3);
  p.drawEllipse(QPointF(20.7, 18.3), 1.8, 1.3);
  p.setBrush(QColor(0x6D3A0A));
  p.drawEllipse(QPointF(13, 14.5), 1, 1.5);
  p.drawEllipse(QPointF(19, 14.5), 1, 1.5);
  p.setPen(Line(0x6D3A0A, 1.3));
  p.setBrush(Qt::NoBrush);
  QPainterPath smile;
  smile.moveTo(12.5, 18);
  smile.quadTo(16, 22, 19.5, 18);
  p.drawPath(smile);
}

// A sleepy crescent with two sparkles in its hollow.
void DrawMoon(QPainter& p) {
  const QColor outline(0xA07800);
  // Cutting one circle from another leaves the hollow transparent. The centres are about 8.3
  // apart, so the crescent is thickest at the lower left, 12.5 + 8.3 - 10.5, about 10.3.
  const QPainterPath moon = Circle({14, 16}, 12.5).subtracted(Circle({21, 11.5}, 10.5));
  Shape(p, moon, Shade(0xFFF9C4, 0xFFCA28, 4, 29), outline, 1.2);
  p.setPen(Line(0x6D4C00, 1.1));
  p.setBrush(Qt::NoBrush);
  QPainterPath eye;
  eye.moveTo(5.8, 19.2);
  eye.quadTo(7.8, 21.2, 9.8, 19.2);
  p.drawPath(eye);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 120, 120, 110));
  p.drawEllipse(QPointF(9.5, 23), 1.6, 1.1);

  // Both stars share this gradient, but the small one starts below 18, where it ends, and so gets
  // the bottom colour throughout.
  const QBrush sparkle = Shade(0xFFFDE7, 0xFFD54F, 8, 18);
  Shape(p, Star({22.5, 13}, 4.5, 1.3, 4), sparkle, outline, 0.8);
  Shape(p, Star({28, 22.5}, 2.8, 0.9, 4), sparkle, outline, 0.8);
}

void DrawCamera(QPainter& p) {
  const QColor outline(0x101518);
  // Housing and button come first because the body, whose top edge is at 9.5, covers their lower
  // ends at 11.5 and 10.5.
  QPainterPath top;
  top.addRoundedRect(QRectF(9.5, 5.5, 11, 6), 1.5, 1.5);
  Shape(p, top, Shade(0x78909C, 0x455A64, 5, 11), outline);
  QPainterPath button;
  button.addRoundedRect(QRectF(3.5, 7.5, 4.5, 3), 1, 1);
  Shape(p, button, QColor(0xEF5350), outline);
  QPainterPath body;
  body.addRoundedRect(QRectF(2.5, 9.5, 27, 18), 3, 3);
  Shape(p, body, Shade(0x5B7FA6, 0x27435F, 9, 28), outline);
  p.setPen(Qt::NoPen);
  p.fillRect(QRectF(3.5, 13, 25, 1.2), QColor(255, 255, 255, 60));
  Shape(p, Polygon({{22.5, 11.5}, {26.5, 11.5}, {26.5, 14}, {22.5, 14}}), QColor(0xFFF59D), outline,
        0.8);

  Shape(p, Circle({16, 18.5}, 7.5), Shade(0xF5F7F8, 0x90A4AE, 11, 26), outline);
  // The bright spot sits up and left of the lens centre (16, 18.5), so the far rim lies beyond the
  // radius of 6 and keeps the last, darkest colour.
  QRadialGradient glass(QPointF(14.5, 17), 6);
  glass.setColorAt(0, QColor(0x4FC3F7));
  glass.setColorAt(0.5, QColor(0x1565C0));
  glass.setColorAt(1, QColor(0x0A1F44));
  Shape(p, Circle({16, 18.5}, 4.8), glass, outline, 0.8);
  Gleam(p, Circle({14.2, 16.7}, 1.4), 200);
}

void DrawGamePad(QPainter& p) {
  QPainterPath pad;
  pad.addRoundedRect(QRectF(2.5, 8.5, 27, 13), 6.5, 6.5);
  pad = pad.united(TurnedEllipse({8, 20}, 5.5, 6.5, 20));
  pad = pad.united(TurnedEllipse({24, 20}, 5.5, 6.5, -20));
  Shape(p, pad, Shade(0xD1C4E9, 0x7E57C2, 8, 27), 0x311B92, 1.2);

  QPainterPath cross;
  cross.addRect(QRectF(5, 14.2, 8, 2.6));
  cross.addRect(QRectF(7.7, 11.5, 2.6, 8));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x37304A));
  // The bars overlap in a square of 2.6. Under the path's default odd-even rule that square would
  // stay unpainted; simplified() merges the bars into one outline.
  p.drawPath(cross.simplified());

  struct Button {
    QPointF at;
    QRgb color;
  };
  // Top, right, bottom and left around (23, 15.5). Neighbours are about 4.2 apart, and each
  // reaches 2.0 with its outline, so they stay just clear of each other.
  for (const Button& b : {Button{{23, 12.6}, 0x66BB6A}, Button{{26, 15.5}, 0xEF5350},
                          Button{{23, 18.4}, 0x42A5F5}, Button{{20, 15.5}, 0xFFEE58}}) {
    Shape(p, Circle(b.at, 1.6), QColor(b.color), 0x311B92, 0.8);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x5E4B8B));
  p.drawRoundedRect(QRectF(13.3, 11.3, 2.4, 1.4), 0.7, 0.7);
  p.drawRoundedRect(QRectF(16.3, 11.3, 2.4, 1.4), 0.7, 0.7);
}

void DrawGlobe(QPainter& p) {
  const QPainterPath ball = Circle(kCentre, 13.5);
  QRadialGradient sea(QPointF(11, 10), 19);
  sea.setColorAt(0, QColor(0x9BE0FF));
  sea.setColorAt(1, QColor(0x0277BD));
  p.setPen(Qt::NoPen);
  p.setBrush(sea);
  p.drawPath(ball);

  p.save();
  // Coasts and grid lines run past the ball, for example to x = 30 where it ends at 29.5, and are
  // cut off here. The rim is drawn after the restore, so it covers the cut ends at full width.
  p.setClipPath(ball);
  QPainterPath west;
  west.moveTo(4, 10);
  west.cubicTo(6, 6, 11, 4.5, 14, 6.5);
  west.cubicTo(15.5, 8, 13, 10.5, 12.5, 12.5);
  west.cubicTo(12, 14.5, 13.5, 15.5, 15, 17);
  west.cubicTo(16.5, 19, 15.5, 22, 14, 24.5);
  west.cubicTo(13, 26.5, 11.5, 28.5, 10.5, 27);
  west.cubicTo(10, 24, 11, 21, 9.5, 18.5);
  west.cubicTo(8, 16, 5, 16, 4, 13);
  west.closeSubpath();
  QPainterPath east;
  east.moveTo(19.5, 6);
  east.cubicTo(22, 4.5, 27, 6, 28.5, 9);
  east.cubicTo(29.5, 11, 27, 12, 25.5, 12.5);
  east.cubicTo(27.5, 14, 28, 17.5, 26, 20.5);
  east.cubicTo(24.5, 23, 23, 25, 21.5, 24.5);
  east.cubicTo(20.5, 22, 21, 19.5, 19.5, 17.5);
  east.cubicTo(18.5, 16, 18.5, 13, 20.5, 12);
  east.cubicTo(19, 10.5, 18, 8, 19.5, 6);
  east.closeSubpath();
  const QBrush land = Shade(0x9CCC65, 0x388E3C, 4, 28);
  Shape(p, west, land, 0x2E6B2F, 0.9);
  Shape(p, east, land, 0x2E6B2F, 0.9);
  p.setPen(Line(QColor(255, 255, 255, 80), 0.8));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(kCentre, 6, 13.5);
  p.drawLine(QPointF(2, 16), QPointF(30, 16));
  p.drawLine(QPointF(16, 2), QPointF(16, 30));
  p.restore();

  Gleam(p, TurnedEllipse({9.5, 8.5}, 4, 2.2, -40), 110);
  p.setPen(Line(0x01497D, 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(ball);
}

void DrawLightning(QPainter& p) {
  Shape(
      p,
      Polygon(
          {{19.5, 1.5}, {6, 18}, {14.5, 18}, {10.5, 30.5}, {26, 12.5}, {17.5, 12.5}, {23.5, 1.5}}),
      Shade(0xFFF59D, 0xFFA000, 2, 30), 0xB85C00, 1.2);
  // A translucent line just inside the bolt's upper left edge, from (19.5, 1.5) to (6, 18).
  p.setPen(Line(QColor(255, 255, 255, 190), 1.0));
  p.drawLine(QPointF(19.6, 3.2), QPointF(9.2, 16.3));
}

// A plain function pointer matches RenderSmooth's parameter and lets the table below be constexpr;
// a drawing therefore cannot carry any state of its own.
struct Drawing {
  const char* path;
  void (*draw)(QPainter&);
};

// The order here is the order of the returned icons. A drawing function without an entry is not
// rendered, and the paths are relative to "system/".
constexpr Drawing kDrawings[] = {
    {"shell32/000-folder.png", DrawFolder},
    {"shell32-fallback/010-document.png", DrawDocument},
    {"shell32-fallback/020-program.png", DrawProgram},
    {"shell32-fallback/030-gear.png", DrawGear},
    {"shell32-fallback/040-console.png", DrawConsole},
    {"cool/01-star.png", DrawStar},
    {"cool/02-heart.png", DrawHeart},
    {"cool/03-note.png", DrawNote},
    {"cool/04-rocket.png", DrawRocket},
    {"cool/05-cat.png", DrawCat},
    {"cool/06-flower.png", DrawFlower},
    {"cool/07-sun.png", DrawSun},
    {"cool/08-moon.png", DrawMoon},
    {"cool/09-camera.png", DrawCamera},
    {"cool/10-game-pad.png", DrawGamePad},
    {"cool/11-globe.png", DrawGlobe},
    {"cool/12-lightning.png", DrawLightning},
};

}  // namespace

// Renders the table from top to bottom. Each drawing gets a fresh transparent canvas and painter
// from RenderSmooth, so no pen, brush or clip carries over to the next icon. The star, for
// instance, is returned as "system/cool/01-star.png" with its image.
std::vector<SystemIcon> DrawSystemIcons() {
  std::vector<SystemIcon> icons;
  for (const Drawing& drawing : kDrawings) {
    icons.push_back(
        {QStringLiteral("system/") + QLatin1String(drawing.path), RenderSmooth(drawing.draw)});
  }
  return icons;
}

}  // namespace artwork
