// Draws the bundle's pictures (Velmora's own artwork) into a folder at build time.
// Masked pictures are written twice: the picture on white, and "<name>Mask.png", a grey-level
// mask in which black keeps a pixel and white drops it.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

using Draw = std::function<void(QPainter&, double)>;  // draws into a square of side s

// Vertical gradient over the whole drawing square, `top` at y 0 and `bottom` at y s, whatever part
// of the square the filled shape covers.
QBrush gradient(double s, QColor top, QColor bottom) {
  QLinearGradient g(0, 0, 0, s);
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  return g;
}

// Draws into a transparent image, with the drawing square of side min(w, h) centred. For
// render(134, 131, logo) the side is 131 and the square is moved 1.5 pixels right and 0 down.
QImage render(int w, int h, const Draw& draw) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate((w - std::min(w, h)) / 2.0, (h - std::min(w, h)) / 2.0);
  draw(p, std::min(w, h));
  return img;
}

// Reports a failed write on stderr and returns false, so main still tries the remaining pictures
// and exits with 1.
bool save(const QImage& img, const QString& path) {
  if (!img.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// The picture is painted onto white, so transparent areas turn white and soft edges blend with
// white.
bool writeMasked(const QString& dir, const QString& name, const QImage& art) {
  QImage onWhite(art.size(), QImage::Format_RGB32);
  onWhite.fill(Qt::white);
  QPainter(&onWhite).drawImage(0, 0, art);
  QImage mask(art.size(), QImage::Format_Grayscale8);
  // Each mask pixel is 255 minus the alpha, the same in all three channels: opaque (alpha 255)
  // gives 0, black; transparent gives 255, white; alpha 128 gives a grey of 127.
  for (int y = 0; y < art.height(); ++y)
    for (int x = 0; x < art.width(); ++x)
      mask.setPixel(x, y,
                    qRgb(255 - qAlpha(art.pixel(x, y)), 255 - qAlpha(art.pixel(x, y)), 255 - qAlpha(art.pixel(x, y))));
  // With &&, the mask is not written when the picture fails.
  return save(onWhite, dir + '/' + name + ".png") && save(mask, dir + '/' + name + "Mask.png");
}

// --- the drawings ---------------------------------------------------------------------------

void gear(QPainter& p, double s) {
  p.setPen(Qt::NoPen);
  p.setBrush(gradient(s, QColor(0x6f, 0x9f, 0xd8), QColor(0x2b, 0x5c, 0x9e)));
  QPainterPath teeth;
  const QPointF c(s / 2, s / 2);
  // Eight rounded teeth, one every 45 degrees, each reaching from 0.28 s to 0.48 s from the
  // centre.
  for (int i = 0; i < 8; ++i) {
    QPainterPath tooth;
    tooth.addRoundedRect(QRectF(-s * 0.08, -s * 0.48, s * 0.16, s * 0.2), s * 0.03, s * 0.03);
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(i * 45);
    teeth.addPath(t.map(tooth));
  }
  // The disc's radius of 0.34 s exceeds the teeth's inner end at 0.28 s, so teeth and disc overlap
  // and simplified() merges them into one outline before the hole of radius 0.13 s is cut.
  teeth.addEllipse(c, s * 0.34, s * 0.34);
  QPainterPath hole;
  hole.addEllipse(c, s * 0.13, s * 0.13);
  p.drawPath(teeth.simplified().subtracted(hole));
}

void sliders(QPainter& p, double s) {
  p.setPen(QPen(QColor(0x55, 0x55, 0x55), s * 0.06, Qt::SolidLine, Qt::RoundCap));
  // Three tracks at x 0.22, 0.5 and 0.78 s; their knobs are centred at heights 0.35, 0.68 and 0.5
  // s.
  const double xs[] = {0.22, 0.5, 0.78}, knobs[] = {0.35, 0.68, 0.5};
  for (int i = 0; i < 3; ++i) p.drawLine(QPointF(s * xs[i], s * 0.1), QPointF(s * xs[i], s * 0.9));
  p.setPen(QPen(QColor(0x2b, 0x5c, 0x9e), s * 0.03));
  p.setBrush(gradient(s, QColor(0xff, 0xc8, 0x5a), QColor(0xe0, 0x8a, 0x10)));
  for (int i = 0; i < 3; ++i)
    p.drawRoundedRect(QRectF(s * (xs[i] - 0.11), s * (knobs[i] - 0.07), s * 0.22, s * 0.14), s * 0.04, s * 0.04);
}

void broom(QPainter& p, double s) {
  p.setPen(QPen(QColor(0x8b, 0x5a, 0x2b), s * 0.07, Qt::SolidLine, Qt::RoundCap));
  // The handle is drawn first, so the bristles drawn next cover its lower end at (0.45 s, 0.55 s).
  p.drawLine(QPointF(s * 0.78, s * 0.08), QPointF(s * 0.45, s * 0.55));
  QPainterPath brush;
  brush.moveTo(s * 0.38, s * 0.48);
  brush.lineTo(s * 0.56, s * 0.62);
  brush.lineTo(s * 0.36, s * 0.94);
  brush.lineTo(s * 0.06, s * 0.72);
  brush.closeSubpath();
  p.setPen(QPen(QColor(0x9a, 0x7b, 0x12), s * 0.02));
  p.setBrush(gradient(s, QColor(0xf5, 0xd7, 0x6e), QColor(0xc9, 0x9a, 0x1c)));
  p.drawPath(brush);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x5c, 0xb8, 0xf0));
  // Three droplets as filled circles of radius 0.07, 0.05 and 0.04 s.
  for (auto [x, y, r] : {std::tuple{0.8, 0.6, 0.07}, {0.68, 0.82, 0.05}, {0.9, 0.85, 0.04}})
    p.drawEllipse(QPointF(s * x, s * y), s * r, s * r);
}

void restoreArrow(QPainter& p, double s) {
  p.setPen(QPen(QColor(0x2e, 0x8b, 0x3e), s * 0.12, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  const QRectF ring(s * 0.16, s * 0.16, s * 0.68, s * 0.68);
  // Angles count in sixteenths of a degree, counter-clockwise from three o'clock. The arc runs
  // from 100 degrees through 290 degrees to 390, that is 30 degrees, leaving a 70-degree gap at
  // the upper right.
  p.drawArc(ring, 100 * 16, 290 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x2e, 0x8b, 0x3e));
  QPolygonF head;
  // A triangle with its base at 0.36 s and its point up at 0.19 s across, on the ring's left side.
  head << QPointF(s * 0.02, s * 0.36) << QPointF(s * 0.36, s * 0.36) << QPointF(s * 0.19, s * 0.08);
  p.drawPolygon(head);
}

void printerIcon(QPainter& p, double s) {
  p.setPen(QPen(QColor(0x44, 0x44, 0x44), s * 0.03));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(s * 0.25, s * 0.08, s * 0.5, s * 0.35));
  p.setBrush(gradient(s, QColor(0x9a, 0x9a, 0x9a), QColor(0x55, 0x55, 0x55)));
  // Body over the paper's lower part; the output sheet drawn next sits on top of the body.
  p.drawRoundedRect(QRectF(s * 0.08, s * 0.38, s * 0.84, s * 0.34), s * 0.06, s * 0.06);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(s * 0.25, s * 0.62, s * 0.5, s * 0.3));
  p.setPen(QPen(QColor(0x88, 0x88, 0x88), s * 0.025));
  for (double y : {0.72, 0.8}) p.drawLine(QPointF(s * 0.32, s * y), QPointF(s * 0.68, s * y));
}

void trash(QPainter& p, double s) {
  p.setPen(QPen(QColor(0x44, 0x44, 0x44), s * 0.03));
  p.setBrush(gradient(s, QColor(0xd8, 0xd8, 0xd8), QColor(0x90, 0x90, 0x90)));
  QPolygonF can;
  can << QPointF(s * 0.2, s * 0.25) << QPointF(s * 0.8, s * 0.25) << QPointF(s * 0.72, s * 0.94)
      << QPointF(s * 0.28, s * 0.94);
  p.drawPolygon(can);
  p.drawRoundedRect(QRectF(s * 0.12, s * 0.14, s * 0.76, s * 0.1), s * 0.03, s * 0.03);
  p.drawRect(QRectF(s * 0.4, s * 0.06, s * 0.2, s * 0.08));
  // Three ribs on the can, at x 0.38, 0.5 and 0.62 s.
  for (double x : {0.38, 0.5, 0.62}) p.drawLine(QPointF(s * x, s * 0.35), QPointF(s * x, s * 0.85));
}

void saveDisk(QPainter& p, double s) {
  p.setPen(QPen(QColor(0x1f, 0x3f, 0x70), s * 0.03));
  p.setBrush(gradient(s, QColor(0x4a, 0x7f, 0xc8), QColor(0x1f, 0x4a, 0x8a)));
  // Body, white shutter at the top edge, and grey label in the lower part.
  p.drawRoundedRect(QRectF(s * 0.1, s * 0.1, s * 0.8, s * 0.8), s * 0.08, s * 0.08);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(s * 0.25, s * 0.1, s * 0.5, s * 0.3));
  p.setBrush(QColor(0xdd, 0xdd, 0xdd));
  p.drawRect(QRectF(s * 0.22, s * 0.55, s * 0.56, s * 0.35));
}

void script(QPainter& p, double s) {
  p.setPen(QPen(QColor(0x66, 0x66, 0x66), s * 0.03));
  p.setBrush(Qt::white);
  QPolygonF sheet;
  // The sheet's top-right corner is cut from (0.62 s, 0.05 s) to (0.82 s, 0.25 s).
  sheet << QPointF(s * 0.18, s * 0.05) << QPointF(s * 0.62, s * 0.05) << QPointF(s * 0.82, s * 0.25)
        << QPointF(s * 0.82, s * 0.95) << QPointF(s * 0.18, s * 0.95);
  p.drawPolygon(sheet);
  p.setPen(QPen(QColor(0x2e, 0x8b, 0x3e), s * 0.04, Qt::SolidLine, Qt::RoundCap));
  // A prompt chevron, followed by three text lines; the first starts at 0.45 s, to the right of
  // the chevron.
  p.drawPolyline(QPolygonF{{s * 0.3, s * 0.38}, {s * 0.4, s * 0.45}, {s * 0.3, s * 0.52}});
  p.setPen(QPen(QColor(0x55, 0x55, 0x55), s * 0.035, Qt::SolidLine, Qt::RoundCap));
  for (auto [x, y] : {std::pair{0.45, 0.52}, {0.3, 0.65}, {0.3, 0.77}})
    p.drawLine(QPointF(s * x, s * y), QPointF(s * 0.7, s * y));
}

void padlock(QPainter& p, double s) {
  p.setPen(QPen(QColor(0x7a, 0x7a, 0x7a), s * 0.09));
  p.setBrush(Qt::NoBrush);
  // The shackle is the upper half of an ellipse whose ends lie at height 0.33 s. The legs carry
  // them down to 0.45 s, below the body's top edge at 0.42 s, so the body drawn next hides their
  // ends.
  p.drawArc(QRectF(s * 0.27, s * 0.08, s * 0.46, s * 0.5), 0, 180 * 16);
  p.drawLine(QPointF(s * 0.27, s * 0.33), QPointF(s * 0.27, s * 0.45));
  p.drawLine(QPointF(s * 0.73, s * 0.33), QPointF(s * 0.73, s * 0.45));
  p.setPen(QPen(QColor(0x8a, 0x5a, 0x00), s * 0.02));
  p.setBrush(gradient(s, QColor(0xff, 0xd5, 0x4f), QColor(0xd9, 0x93, 0x00)));
  p.drawRoundedRect(QRectF(s * 0.15, s * 0.42, s * 0.7, s * 0.52), s * 0.08, s * 0.08);
  p.setBrush(QColor(0x5a, 0x3a, 0x00));
  p.setPen(Qt::NoPen);
  // Keyhole: a disc and a slot below it.
  p.drawEllipse(QPointF(s * 0.5, s * 0.62), s * 0.06, s * 0.06);
  p.drawRect(QRectF(s * 0.47, s * 0.62, s * 0.06, s * 0.16));
}

void keyWarning(QPainter& p, double s) {
  p.setPen(QPen(QColor(0x8a, 0x5a, 0x00), s * 0.03));
  p.setBrush(gradient(s, QColor(0xff, 0xe0, 0x6a), QColor(0xf0, 0xa8, 0x00)));
  QPolygonF tri;
  tri << QPointF(s * 0.5, s * 0.06) << QPointF(s * 0.95, s * 0.9) << QPointF(s * 0.05, s * 0.9);
  p.drawPolygon(tri);
  p.setPen(QPen(QColor(0x33, 0x33, 0x33), s * 0.09, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(s * 0.5, s * 0.35), QPointF(s * 0.5, s * 0.62));
  // The round cap makes a point drawn with a 0.09 s pen show as a dot.
  p.drawPoint(QPointF(s * 0.5, s * 0.77));
}

void logo(QPainter& p, double s) {
  p.setPen(Qt::NoPen);
  p.setBrush(gradient(s, QColor(0x5b, 0x8d, 0xd6), QColor(0x1d, 0x3f, 0x7a)));
  p.drawRoundedRect(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92), s * 0.2, s * 0.2);
  QPainterPath v;
  v.moveTo(s * 0.22, s * 0.24);
  v.lineTo(s * 0.38, s * 0.24);
  v.lineTo(s * 0.5, s * 0.62);
  v.lineTo(s * 0.62, s * 0.24);
  v.lineTo(s * 0.78, s * 0.24);
  v.lineTo(s * 0.58, s * 0.78);
  v.lineTo(s * 0.42, s * 0.78);
  v.closeSubpath();
  p.setBrush(Qt::white);
  p.drawPath(v);
  // The two translations and the scale place the gear's square at 0.5 s + 0.28 × 0.55 s = 0.654 s
  // from the corner, with side 0.28 s, so the small gear fills the lower right from 0.654 s to
  // 0.934 s; restore() undoes all three.
  p.save();
  p.translate(s * 0.5, s * 0.5);
  p.scale(0.28, 0.28);
  p.translate(s * 0.55, s * 0.55);
  gear(p, s);
  p.restore();
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // Exits with 2 for wrong arguments, 1 when any picture could not be written, and 0 otherwise.
  if (argc != 2) {
    std::fprintf(stderr, "usage: drawpictures OUTPUT_FOLDER\n");
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(dir);
  bool ok = true;
  // `&=` still evaluates every call, so one failed picture does not stop the rest.
  ok &= writeMasked(dir, "Session Manager", render(32, 32, gear));
  ok &= writeMasked(dir, "package_utilities", render(32, 32, sliders));
  ok &= writeMasked(dir, "Clear", render(32, 32, broom));
  ok &= writeMasked(dir, "khelpcenter", render(32, 32, restoreArrow));
  ok &= writeMasked(dir, "printer", render(32, 32, printerIcon));
  ok &= writeMasked(dir, "gnome-fs-trash-empty", render(32, 32, trash));
  ok &= writeMasked(dir, "safe", render(32, 32, saveDisk));
  ok &= writeMasked(dir, "text-x-script", render(32, 32, script));
  // These three are written without masks, each at its own size; the two non-square sizes centre
  // their drawing square.
  ok &= save(render(64, 64, keyWarning), dir + "/kgpg.png");
  ok &= save(render(134, 131, logo), dir + "/Logo2small.png");
  ok &= save(render(76, 75, padlock), dir + "/Locker.png");
  return ok ? 0 : 1;
}
