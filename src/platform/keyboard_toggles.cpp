#include "platform/keyboard_toggles.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

namespace vellicor {
namespace {

// The system updates its Num Lock state after it has delivered the key, so
// the state is read a moment later.
constexpr int kNumLockSettleMs = 50;

}  // namespace

KeyboardToggles::KeyboardToggles(std::function<bool()> num_lock_on, QObject* parent)
    : QObject(parent), num_lock_on_(std::move(num_lock_on)) {}

void KeyboardToggles::SetInsertOn(bool on) {
  if (insert_on_ == on) return;
  insert_on_ = on;
  emit changed();
}

bool KeyboardToggles::NumLockOn() const {
  return num_lock_on_ && num_lock_on_();
}

void KeyboardToggles::WatchApplicationKeys() {
  QCoreApplication::instance()->installEventFilter(this);
}

void KeyboardToggles::ReportNumLockSoon() {
  if (num_lock_report_pending_) return;
  num_lock_report_pending_ = true;
  QTimer::singleShot(kNumLockSettleMs, this, [this] {
    num_lock_report_pending_ = false;
    emit changed();
  });
}

bool KeyboardToggles::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const auto held = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Shift+Insert and Ctrl+Insert stay paste and copy.
    if (key->key() == Qt::Key_Insert && held == Qt::NoModifier) {
      if (!key->isAutoRepeat()) SetInsertOn(!insert_on_);
      return true;
    }
    // The same press reaches this filter again for each parent it is
    // passed on to; the pending flag makes that one report.
    if (key->key() == Qt::Key_NumLock) ReportNumLockSoon();
  } else if (event->type() == QEvent::ApplicationActivate) {
    // Num Lock may have been switched while another program had the keyboard.
    ReportNumLockSoon();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vellicor
