/*
 * Paints the toolbar icons from simple shapes and gathers four sizes of each in one QIcon.
 * ActionIcon scales a painter for each size, so Draw and its helpers work in the same 24-unit
 * space, with y growing downwards. Draw builds a picture in layers, later shapes covering earlier
 * ones. Helpers leave their pen and brush set on the painter, so each shape must set what it needs
 * itself.
 */
#include "ui/widgets/action_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>

namespace Editor {

namespace {

// Drawn on a 24-unit grid, at each size a toolbar asks for.
constexpr int kGrid = 24;
const QColor kInk{45, 62, 80};
const QColor kAccent{36, 130, 200};
const QColor kDanger{200, 50, 50};

// A filled arrow head at Tip, pointing along (Dx, Dy).
void ArrowHead(QPainter& P, QPointF Tip, double Dx, double Dy, const QColor& Colour) {
  // (Dx, Dy) must have length 1, or the head changes size. A tip at (23, 14) pointing right has
  // its back corners at (18, 18.5) and (18, 9.5).
  const QPointF back(Tip.x() - 5 * Dx, Tip.y() - 5 * Dy);
  const QPointF side(-Dy * 4.5, Dx * 4.5);
  P.setPen(Qt::NoPen);
  P.setBrush(Colour);
  P.drawPolygon(QPolygonF({Tip, back + side, back - side}));
}

// A straight arrow from From to To.
void Arrow(QPainter& P, QPointF From, QPointF To, const QColor& Colour) {
  const QPointF d = To - From;
  const double length = std::hypot(d.x(), d.y());
  // From and To must differ, since their distance is the divisor.
  const double dx = d.x() / length, dy = d.y() / length;
  P.setPen(QPen(Colour, 2.6, Qt::SolidLine, Qt::FlatCap));
  // The shaft stops 4 units short of the tip and the head is 5 long, so they overlap by one unit
  // without the shaft blunting the point.
  P.drawLine(From, QPointF(To.x() - 4 * dx, To.y() - 4 * dy));
  ArrowHead(P, To, dx, dy, Colour);
}

// Three text lines, the middle one indented by Indent units.
void Lines(QPainter& P, double Indent) {
  P.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
  P.drawLine(QPointF(11, 5), QPointF(21, 5));
  // An Indent of 4 starts this line at x = 15, which leaves room for an arrow whose tip is at 11.
  P.drawLine(QPointF(11 + Indent, 12), QPointF(21, 12));
  P.drawLine(QPointF(11, 19), QPointF(21, 19));
}

void Plus(QPainter& P, QPointF Centre, double Half, const QColor& Colour) {
  P.setPen(QPen(Colour, 3, Qt::SolidLine, Qt::FlatCap));
  // Half is the length of each arm: 8 around (12, 12) reaches from 4 to 20.
  P.drawLine(Centre - QPointF(Half, 0), Centre + QPointF(Half, 0));
  P.drawLine(Centre - QPointF(0, Half), Centre + QPointF(0, Half));
}

void Page(QPainter& P) {
  P.setPen(QPen(kInk, 1.6));
  P.setBrush(Qt::white);
  P.drawPolygon(QPolygonF({{5, 2}, {15, 2}, {20, 7}, {20, 22}, {5, 22}}));
  // Draws the folded corner inside the edge the polygon cuts off.
  P.drawPolyline(QPolygonF({{15, 2}, {15, 7}, {20, 7}}));
}

// A curved arrow for undo (Mirror false) and redo (Mirror true).
void CurvedArrow(QPainter& P, bool Mirror) {
  if (Mirror) {
    // Together these map x to 24 - x, so the tip at 3 lands at 21. The transform is not undone,
    // and anything drawn after it would be mirrored as well.
    P.translate(kGrid, 0);
    P.scale(-1, 1);
  }
  QPainterPath path(QPointF(8, 9));
  path.cubicTo(QPointF(16, 9), QPointF(21, 12), QPointF(20, 20));
  P.setPen(QPen(kAccent, 2.6, Qt::SolidLine, Qt::RoundCap));
  // A brush would fill the area between the curve and its chord, even though the path is open.
  P.setBrush(Qt::NoBrush);
  P.drawPath(path);
  // The head reaches back 5 units from x = 3 to x = 8, just where the curve starts.
  ArrowHead(P, QPointF(3, 9), -1, 0, kAccent);
}

void Draw(QPainter& P, TActionIcon Which) {
  switch (Which) {
    case TActionIcon::New:
      Page(P);
      Plus(P, QPointF(12.5, 14), 4, kAccent);
      break;
    case TActionIcon::Import:
      Page(P);
      // Drawn after the page so that it shows on top, crossing the left edge at x = 5; Export
      // crosses the right edge at x = 20.
      Arrow(P, QPointF(1, 14), QPointF(14, 14), kAccent);
      break;
    case TActionIcon::Export:
      Page(P);
      Arrow(P, QPointF(10, 14), QPointF(23, 14), kAccent);
      break;
    case TActionIcon::Undo:
      CurvedArrow(P, false);
      break;
    case TActionIcon::Redo:
      CurvedArrow(P, true);
      break;
    case TActionIcon::Add:
      Plus(P, QPointF(12, 12), 8, kAccent);
      break;
    case TActionIcon::AddChild:
      P.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::FlatCap));
      P.drawPolyline(QPolygonF({{4, 2}, {4, 15}, {9, 15}}));
      Plus(P, QPointF(16, 15), 6, kAccent);
      break;
    case TActionIcon::Delete:
      P.setPen(QPen(kDanger, 3.2, Qt::SolidLine, Qt::RoundCap));
      P.drawLine(QPointF(5, 5), QPointF(19, 19));
      P.drawLine(QPointF(19, 5), QPointF(5, 19));
      break;
    case TActionIcon::MoveUp:
      Arrow(P, QPointF(12, 21), QPointF(12, 3), kAccent);
      break;
    case TActionIcon::MoveDown:
      Arrow(P, QPointF(12, 3), QPointF(12, 21), kAccent);
      break;
    case TActionIcon::Indent:
      Lines(P, 4);
      Arrow(P, QPointF(1, 12), QPointF(11, 12), kAccent);
      break;
    case TActionIcon::Outdent:
      Lines(P, 4);
      // Same lines as Indent; only the arrow's direction tells the two apart.
      Arrow(P, QPointF(11, 12), QPointF(1, 12), kAccent);
      break;
  }
}

}  // namespace

QIcon ActionIcon(TActionIcon Which) {
  QIcon icon;
  for (const int size : {16, 24, 32, 48}) {
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined until filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The cast matters: 16 / 24 in whole numbers would be 0, not 0.67.
    painter.scale(static_cast<double>(size) / kGrid, static_cast<double>(size) / kGrid);
    Draw(painter, Which);
    // Painting must end before the icon takes its copy of the pixmap.
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace Editor
