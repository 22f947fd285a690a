#pragma once

#include <QLabel>

namespace vellicor {

// A label that acts as a link: blue and underlined, red with a hand pointer
// under the mouse, `clicked` on a left click. It takes the keyboard focus,
// shows it red as under the mouse, and Enter or Space follow it. Its text is
// shown as plain text, whatever it holds.
class LinkLabel : public QLabel {
  Q_OBJECT

 public:
  explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

  void SetHot(bool hot);
  bool IsHot() const { return hot_; }

 signals:
  void clicked();

 protected:
  bool event(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool hot_ = false;
};

}  // namespace vellicor
