#pragma once
// Whether a control shows its focus frame: only when the keyboard (Tab,
// Shift+Tab, a shortcut) brought the focus, not a mouse press. A window
// losing and regaining activation, or a popup menu coming and going, keeps
// what the focus had.
#include <QFocusEvent>

namespace klarion {

class KeyboardFocusCue {
 public:
  // Call from focusInEvent and focusOutEvent.
  void take(const QFocusEvent* e) {
    if (e->gotFocus()) {
      switch (e->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason: shown_ = true; break;
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason: break;
        default: shown_ = false; break;
      }
      focused_ = true;
    } else {
      focused_ = false;
      if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) shown_ = false;
    }
  }
  // Focused, and the keyboard brought the focus.
  bool shown() const { return focused_ && shown_; }

 private:
  bool focused_ = false;
  bool shown_ = false;
};

// A widget (a button of its own drawing) that keeps the cue for its focus frame.
template <class Widget>
class KeyboardFramed : public Widget {
 public:
  using Widget::Widget;

 protected:
  bool showsFocusFrame() const { return cue_.shown(); }
  void focusInEvent(QFocusEvent* e) override {
    cue_.take(e);
    Widget::focusInEvent(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    cue_.take(e);
    Widget::focusOutEvent(e);
  }

 private:
  KeyboardFocusCue cue_;
};

}  // namespace klarion
