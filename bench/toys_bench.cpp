// Every toy's TimerTick redraw at device pixel ratio 1 and 2, beside a naive
// reference redraw of the same surfaces in the same run (a new pen for every
// segment, nothing batched or cached, the whole picture painted every frame,
// wide lines round-ended as in the program's picture);
// and one master-tick cycle with every toy open. Toys still on a placeholder
// are left out. The windows stay hidden for the redraw benchmarks, so only
// the drawing is measured.
#include <benchmark/benchmark.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "shell/windows.h"
#include "toys/ui/toy_table.h"
#include "app/ui/index_window.h"
#include "render/qimage_canvas.h"
#include "render/surface.h"
#include "program_fixture.h"
#include "toys/ui/toy_window.h"

using namespace klarion;

namespace {

// The reference: every operation painted as it comes.
class NaiveBackend : public CanvasBackend {
 public:
  NaiveBackend(float widthTwips, float heightTwips, qreal dpr)
      : dpr_(dpr),
        image_(qMax(1, qRound(widthTwips / kTwipsPerPixel * dpr)), qMax(1, qRound(heightTwips / kTwipsPerPixel * dpr)),
               QImage::Format_RGB32) {
    image_.fill(Qt::black);
  }
  void clear(Colour bg) override {
    end();
    image_.fill(QImageBackend::toQColor(bg));
  }
  void line(float x1, float y1, float x2, float y2, Colour c, int w) override {
    QPainter& p = painter();
    // The same picture as the program's: wide lines have round ends.
    p.setPen(QPen(QImageBackend::toQColor(c), qMax(1, w) * dpr_, Qt::SolidLine, w >= 5 ? Qt::RoundCap : Qt::SquareCap));
    p.drawLine(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2)));
  }
  void box(float x1, float y1, float x2, float y2, Colour b, int w, bool filled, Colour fill) override {
    QPainter& p = painter();
    p.setPen(QPen(QImageBackend::toQColor(b), qMax(1, w) * dpr_));
    p.setBrush(filled ? QBrush(QImageBackend::toQColor(fill)) : Qt::NoBrush);
    p.drawRect(QRectF(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2))).normalized());
  }
  void circle(float cx, float cy, float r, Colour c, int w) override {
    QPainter& p = painter();
    p.setPen(QPen(QImageBackend::toQColor(c), qMax(1, w) * dpr_));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(px(cx), px(cy)), px(r), px(r));
  }
  void text(float x, float y, std::string_view s, const Font& f, Colour c) override {
    QPainter& p = painter();
    p.setFont(qfont(f));
    p.setPen(QImageBackend::toQColor(c));
    p.drawText(QRectF(px(x), px(y), image_.width(), image_.height()), Qt::AlignLeft | Qt::AlignTop,
               QString::fromUtf8(s.data(), qsizetype(s.size())));
  }
  float lineHeight(const Font& f) override { return float(QFontMetricsF(qfont(f)).height() / dpr_ * kTwipsPerPixel); }
  void refresh() override { end(); }
  const QImage& image() {
    end();
    return image_;
  }

 private:
  QFont qfont(const Font& f) const {
    QFont font(QString::fromStdString(f.name));
    font.setPixelSize(qMax(1, qRound(f.size * 96.0 / 72.0 * dpr_)));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
  }
  QPainter& painter() {
    if (!painter_) {
      painter_ = std::make_unique<QPainter>(&image_);
      painter_->setRenderHint(QPainter::Antialiasing);
      painter_->setRenderHint(QPainter::TextAntialiasing);
    }
    return *painter_;
  }
  void end() { painter_.reset(); }
  qreal px(float twips) const { return twips * dpr_ / kTwipsPerPixel; }
  qreal dpr_;
  QImage image_;
  std::unique_ptr<QPainter> painter_;
};

ToyWindow* toyWindow(const char* name) { return qobject_cast<ToyWindow*>(Windows::get(QString::fromLatin1(name))); }

// One TimerTick of a hidden toy, its surfaces at the given ratio, painted by
// the program's backend or by the naive reference.
void ToyTimerTick(benchmark::State& state, const char* name, bool naive) {
  ToyWindow* toy = toyWindow(name);
  const qreal dpr = qreal(state.range(0));
  const QList<Surface*> surfaces = toy->findChildren<Surface*>();
  std::vector<std::unique_ptr<NaiveBackend>> reference;
  for (Surface* s : surfaces) {
    s->backend().setDevicePixelRatio(dpr);
    if (naive) {
      reference.push_back(std::make_unique<NaiveBackend>(s->canvas().width(), s->canvas().height(), dpr));
      s->canvas().setBackend(reference.back().get());
    }
  }
  toy->TimerTick();  // the first frame after a ratio change is painted whole
  double damaged = 0, area = 0;
  for (auto _ : state) {
    toy->TimerTick();
    for (qsizetype i = 0; i < surfaces.size(); ++i) {
      if (naive) {
        benchmark::DoNotOptimize(reference[std::size_t(i)]->image().constBits());
        continue;
      }
      QImageBackend& b = surfaces[i]->backend();
      benchmark::DoNotOptimize(b.image().constBits());
      const QRect d = b.lastDamage();
      damaged += double(d.width()) * d.height();
      area += double(b.image().width()) * b.image().height();
    }
  }
  // The share of the pixels repainted per frame (the damage's bounding rectangle).
  if (!naive && area > 0) state.counters["damage"] = damaged / area;
  for (Surface* s : surfaces) {
    s->canvas().setBackend(&s->backend());
    s->backend().setDevicePixelRatio(s->devicePixelRatioF());
  }
}

constexpr int kShortRotations = 10, kLongRotations = 60;

// Every toy shown; one iteration is one whole rotation of three master ticks,
// painting on screen included (run with QT_SCALE_FACTOR=2 for ratio 2).
void AllToysMasterTickCycle(benchmark::State& state) {
  IndexWindow* index = Windows::index();
  int open = 0;
  for (const ToyRow& r : Toys())
    if (toyWindow(r.window)) {
      Windows::show(QString::fromLatin1(r.window));
      ++open;
    }
  QCoreApplication::processEvents();
  index->setMasterTimerEnabled(false);
  for (auto _ : state)
    for (int t = 0; t < 3; ++t) index->MasterTick();
  state.counters["toys"] = open;
  state.counters["dpr"] = index->devicePixelRatioF();
  for (const ToyRow& r : Toys())
    if (Form* w = Windows::existing(QString::fromLatin1(r.window))) w->hide();
}

}  // namespace

void RegisterToyBenchmarks() {
  EnsureProgramStarted();
  for (const ToyRow& r : Toys()) {
    if (!toyWindow(r.window)) continue;
    for (bool naive : {false, true}) {
      const std::string label = std::string("BM_ToyTimerTick/") + r.window + (naive ? "/naive" : "/klarion");
      benchmark::RegisterBenchmark(label.c_str(), [name = r.window, naive](benchmark::State& s) {
        ToyTimerTick(s, name, naive);
      })->ArgName("dpr")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
    }
  }
  benchmark::RegisterBenchmark("BM_AllToysMasterTickCycle", AllToysMasterTickCycle)->Unit(benchmark::kMicrosecond);
  // Fixed counts for bench/instructions.sh: the difference between the two is
  // free of the whole redraws of the first frames after the windows are shown.
  for (int rotations : {kShortRotations, kLongRotations})
    benchmark::RegisterBenchmark("BM_AllToysMasterTickCycle", AllToysMasterTickCycle)
        ->Iterations(rotations)
        ->Unit(benchmark::kMicrosecond);
}
