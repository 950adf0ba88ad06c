#include "shell/tab_order.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace klarion {

namespace {

bool takesTab(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus; }

// Appends the Tab stops of w's children in reading order. Children on one
// row (each one's top above the middle of the shorter of it and the row's
// first) go left to right; rows go top to bottom.
void appendInReadingOrder(QWidget* w, QList<QWidget*>& out) {
  // Only children that are or hold Tab stops take part, each with its own stops.
  std::vector<QWidget*> items;
  QHash<QWidget*, QList<QWidget*>> stops;
  for (QObject* o : w->children()) {
    auto* c = qobject_cast<QWidget*>(o);
    if (!c || c->isWindow()) continue;
    QList<QWidget*> own;
    if (takesTab(c)) own.push_back(c);
    appendInReadingOrder(c, own);
    if (own.isEmpty()) continue;
    items.push_back(c);
    stops.insert(c, own);
  }
  std::stable_sort(items.begin(), items.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
  std::vector<QWidget*> ordered;
  ordered.reserve(items.size());
  for (std::size_t first = 0; first < items.size();) {
    const QRect anchor = items[first]->geometry();
    std::size_t end = first + 1;
    while (end < items.size()) {
      const QRect g = items[end]->geometry();
      if (g.y() >= anchor.y() + std::min(anchor.height(), g.height()) / 2) break;
      ++end;
    }
    std::vector<QWidget*> row(items.begin() + std::ptrdiff_t(first), items.begin() + std::ptrdiff_t(end));
    std::stable_sort(row.begin(), row.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    ordered.insert(ordered.end(), row.begin(), row.end());
    first = end;
  }
  for (QWidget* c : ordered) out += stops.value(c);
}

}  // namespace

QList<QWidget*> ReadingOrder(QWidget* root) {
  QList<QWidget*> out;
  if (root) appendInReadingOrder(root, out);
  return out;
}

void SetReadingTabOrder(QWidget* root) {
  const QList<QWidget*> order = ReadingOrder(root);
  for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace klarion
