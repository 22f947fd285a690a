#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "jobs/editor_conversion.h"

class QTimer;

namespace vellicor {

// Converts an editor page for its preview while the user types. A request
// waits until the typing pauses, then takes a snapshot of the page (text,
// settings and run values copied) and converts it on a pool thread, so the
// window never waits for the engine. One conversion runs at a time; a
// request that comes in meanwhile is served once it ends, and the result of
// the older snapshot is dropped.
class PreviewConverter : public QObject {
  Q_OBJECT

 public:
  // Takes the snapshot of the page to convert now, or nothing when there is
  // nothing to preview.
  using Snapshot = std::function<std::optional<EditorConversion>()>;
  using Convert = std::function<std::string(EditorConversion)>;

  static constexpr int kDefaultDelayMs = 300;

  explicit PreviewConverter(Snapshot snapshot, QObject* parent = nullptr);

  // (Re)starts the pause; the conversion starts when it ends.
  void Schedule();

  // The pause after the last request, in milliseconds.
  void SetDelay(int milliseconds);

  // Replaces the conversion (RunEditorConversion); it runs on a pool thread.
  void SetConvertFunction(Convert convert) { convert_ = std::move(convert); }

  bool IsBusy() const { return watcher_->isRunning(); }

 signals:
  // The HTML of a finished conversion of the page of `mode`.
  void converted(vellicor::ConversionMode mode, const QString& html);

 private:
  void Start();
  void OnFinished();

  Snapshot snapshot_;
  Convert convert_ = RunEditorConversion;
  QTimer* pause_ = nullptr;
  QFutureWatcher<QString>* watcher_ = nullptr;
  ConversionMode running_mode_ = ConversionMode::TextBlock;
  bool again_ = false;  // a request came in while a conversion ran
};

}  // namespace vellicor
