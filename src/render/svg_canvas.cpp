/*
 * Draws canvas calls as vector SVG into an in-memory buffer through a QSvgGenerator and a
 * QPainter, turning twips into pixels with px. The painter lives from construction until finish(),
 * which ends it, rewrites each font-family attribute to the family actually matched plus a generic
 * fallback, and writes the result to the output device. After finish() every drawing call does
 * nothing, because painter_ is null, and a second finish() writes nothing and reports success.
 */
#include "render/svg_canvas.h"

#include <QFontInfo>
#include <QRegularExpression>
#include <QFontMetricsF>

#include "render/qimage_canvas.h"

namespace klarion {

SvgBackend::SvgBackend(float widthTwips, float heightTwips, QIODevice* out, const QString& title)
    : widthTw_(widthTwips), heightTw_(heightTwips), out_(out) {
  // Whole pixels: 9000 by 6000 twips at 15 twips a pixel give 600 by 400.
  const QSize size(qRound(px(widthTwips)), qRound(px(heightTwips)));
  buffer_.open(QIODevice::WriteOnly);
  generator_.setOutputDevice(&buffer_);
  generator_.setSize(size);
  // A viewBox equal to the size makes one user unit one pixel.
  generator_.setViewBox(QRectF(QPointF(0, 0), QSizeF(size)));
  generator_.setResolution(96);
  if (!title.isEmpty()) generator_.setTitle(title);
  // The generator is fully set up first, since its settings cannot change once a painter is active
  // on it.
  painter_ = std::make_unique<QPainter>(&generator_);
  painter_->setRenderHint(QPainter::Antialiasing);
}

// The document is written even when no one called finish(), which is harmless to repeat.
SvgBackend::~SvgBackend() { finish(); }

namespace {

// The family a font name resolves to here, and a generic family for viewers without it.
QString usedFamilies(const QString& name) {
  // QFontInfo reports the family this system matched, not the one requested.
  const QFontInfo used{QFont(name)};
  const QString family = used.family();
  // A family with "Serif" but not "Sans" counts as serif; without "Serif", only a "Times" family
  // does.
  const bool serif = family.contains(QLatin1String("Serif")) ? !family.contains(QLatin1String("Sans"))
                                                              : family.contains(QLatin1String("Times"));
  // Fixed pitch outranks serif.
  const char* generic = used.fixedPitch() ? "monospace" : serif ? "serif" : "sans-serif";
  return family + QStringLiteral(", ") + QLatin1String(generic);
}

}  // namespace

bool SvgBackend::finish() {
  if (!painter_) return true;
  // Ending the painter flushes the generator's whole document into buffer_; the reset makes later
  // drawing calls no-ops.
  bool ok = painter_->end();
  painter_.reset();
  // The generator names the family asked for; name the one drawn with.
  const QString svg = QString::fromUtf8(buffer_.data());
  // Only capture group 1, the quoted value, is replaced; everything around it is copied.
  static const QRegularExpression named(QStringLiteral("font-family=\"([^\"]*)\""));
  QString out;
  out.reserve(svg.size());
  qsizetype from = 0;
  for (const QRegularExpressionMatch& m : named.globalMatch(svg)) {
    out += QStringView(svg).mid(from, m.capturedStart(1) - from);
    // Escaped so that a family name cannot break out of the quoted attribute.
    out += usedFamilies(m.captured(1)).toHtmlEscaped();
    from = m.capturedEnd(1);
  }
  out += QStringView(svg).mid(from);
  const QByteArray bytes = out.toUtf8();
  // A short write counts as failure, as does a failed end().
  ok = out_->write(bytes) == bytes.size() && ok;
  return ok;
}

QPen SvgBackend::pen(Colour colour, int width) const {
  // A width of 0 still draws one pixel wide; from width 5 on, ends are round.
  QPen p(QImageBackend::toQColor(colour), qMax(1, width));
  p.setCapStyle(width >= 5 ? Qt::RoundCap : Qt::SquareCap);
  p.setJoinStyle(Qt::RoundJoin);
  return p;
}

QFont SvgBackend::qfont(const Font& f) const {
  QFont font(QString::fromStdString(f.name));
  // Points to pixels at 96 dpi: 12 pt gives 16 px, and never under 1.
  font.setPixelSize(qMax(1, qRound(f.size * 96.0 / 72.0)));
  font.setBold(f.bold);
  font.setItalic(f.italic);
  return font;
}

void SvgBackend::clear(Colour background) {
  if (!painter_) return;
  painter_->fillRect(QRectF(0, 0, px(widthTw_), px(heightTw_)), QImageBackend::toQColor(background));
}

void SvgBackend::line(float x1, float y1, float x2, float y2, Colour colour, int width) {
  if (!painter_) return;
  painter_->setPen(pen(colour, width));
  painter_->drawLine(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2)));
}

void SvgBackend::box(float x1, float y1, float x2, float y2, Colour border, int width, bool filled, Colour fill) {
  if (!painter_) return;
  painter_->setPen(pen(border, width));
  painter_->setBrush(filled ? QBrush(QImageBackend::toQColor(fill)) : Qt::NoBrush);
  // Normalised so that corners given in either order draw the same rectangle.
  painter_->drawRect(QRectF(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2))).normalized());
  // Leaves no brush behind for the next shape.
  painter_->setBrush(Qt::NoBrush);
}

void SvgBackend::circle(float cx, float cy, float radius, Colour colour, int width) {
  if (!painter_) return;
  painter_->setPen(pen(colour, width));
  painter_->setBrush(Qt::NoBrush);
  painter_->drawEllipse(QPointF(px(cx), px(cy)), px(radius), px(radius));
}

void SvgBackend::text(float x, float y, std::string_view utf8, const Font& f, Colour colour) {
  if (!painter_) return;
  const QFont font = qfont(f);
  painter_->setFont(font);
  painter_->setPen(QImageBackend::toQColor(colour));
  // The canvas places a text by its top-left corner.
  const qreal ascent = QFontMetricsF(font).ascent();
  // drawText places the baseline at the point, so adding the ascent moves the top-left corner to
  // the baseline.
  painter_->drawText(QPointF(px(x), px(y) + ascent),
                     QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

float SvgBackend::lineHeight(const Font& f) {
  // Pixels back to twips: a 16-pixel line is 240 twips.
  return static_cast<float>(QFontMetricsF(qfont(f)).height() * kTwipsPerPixel);
}

}  // namespace klarion
