// "Convert again when the source changes" on the Single File page.
#include <QApplication>

#include "ui/common/qt_texts.h"
#include "ui/pages/single_file_page.h"
#include "ui/run/job_runner.h"
#include "ui/run/source_watch.h"
#include "ui/window/main_window.h"
#include "ui/window/window_status.h"

namespace vellicor {

void MainWindow::CreateSourceWatch() {
  // A save is converted when the window is free for it: no run going on, no
  // dialog open, and the Single File page shown (the conversion then shows
  // its outcome where the user looks; a save made meanwhile waits for it).
  source_watch_ = new SourceWatch(
      [this] {
        return runner_->IsRunning() || QApplication::activeModalWidget() != nullptr ||
               CurrentPage() != Page::SingleFile;
      },
      this);
  source_watch_->setObjectName("SourceWatch");
  connect(source_watch_, &SourceWatch::sourceSaved, this, &MainWindow::ConvertSavedSource);
  connect(source_watch_, &SourceWatch::sourceGone, this, &MainWindow::ShowSourceGone);
  SingleFilePage* single = single_file_page_;
  connect(single, &SingleFilePage::convertOnSaveToggled, this, &MainWindow::UpdateSourceWatch);
  connect(single, &SingleFilePage::sourceTaken, this, &MainWindow::UpdateSourceWatch);
}

void MainWindow::UpdateSourceWatch() {
  const QString source = single_file_page_->SourcePath();
  if (!single_file_page_->ConvertOnSave() || source.isEmpty()) {
    if (source_watch_->Following()) {
      source_watch_->Stop();
      status_->Set(StatusPart::kNotice, " ");
    }
    return;
  }
  if (source_watch_->Following() && source_watch_->Path() == source) return;
  QString reason;
  const InterfaceTexts& texts = services_.texts;
  if (source_watch_->Follow(source, &reason)) {
    ShowNotice(FormatQtMessage(Tr(texts, Text::kWatchingSource), source));
  } else {
    ShowNotice(FillQtMessage(Tr(texts, Text::kCannotWatchSource), {source, reason}));
  }
}

void MainWindow::ConvertSavedSource() {
  // The page may have lost its target name meanwhile; Start is then
  // disabled, and a save is not converted either.
  if (!actions_.start_conversion->isEnabled()) return;
  converting_save_ = true;
  StartConversion();
  converting_save_ = false;
}

void MainWindow::ShowSourceGone() {
  ShowNotice(FormatQtMessage(Tr(services_.texts, Text::kWatchedSourceGone),
                             single_file_page_->SourcePath()));
}

}  // namespace vellicor
