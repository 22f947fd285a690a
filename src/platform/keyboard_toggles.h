#pragma once

#include <QObject>
#include <functional>

namespace vellicor {

// The two keyboard toggles the window shows in its status bar. The insert
// toggle is the program's own: on at start, flipped by a plain Insert key
// pressed anywhere in the program (the key goes no further), and read by the
// editors to choose between inserting and overwriting. Num Lock belongs to
// the system and is only read; a Num Lock key press is reported so the
// indicator can be read again.
class KeyboardToggles : public QObject {
  Q_OBJECT

 public:
  explicit KeyboardToggles(std::function<bool()> num_lock_on, QObject* parent = nullptr);

  bool InsertOn() const { return insert_on_; }
  void SetInsertOn(bool on);
  bool NumLockOn() const;

  // Starts watching the key presses of the whole application.
  void WatchApplicationKeys();

 signals:
  // Either toggle may have changed.
  void changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ReportNumLockSoon();

  std::function<bool()> num_lock_on_;
  bool insert_on_ = true;
  bool num_lock_report_pending_ = false;
};

}  // namespace vellicor
