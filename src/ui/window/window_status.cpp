/*
 * Builds the five sunken label parts of the main window's status bar and lays a progress bar over
 * the progress part. Set and Text reach a part by its StatusPart value, which is also its index
 * into parts_.
 */
#include "ui/window/window_status.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include "ui/pages/page_builders.h"

namespace vellicor {

WindowStatus::WindowStatus(QStatusBar* bar) {
  bar->setObjectName("StatusBar");
  bar->setSizeGripEnabled(false);
  // Stretch factors by position: notice 6, progress 3, the two indicators 0 (they keep their
  // minimum width), encoding 3.
  const int stretches[kParts] = {6, 3, 0, 0, 3};
  for (int part = 0; part < kParts; ++part) {
    // The qPrintable buffer lives only for this call; setObjectName copies it.
    QLabel* label = NewPlainLabel(bar, qPrintable(QString("StatusPart%1").arg(part)));
    label->setText(" ");
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    if (part == static_cast<int>(StatusPart::kNumLock) ||
        part == static_cast<int>(StatusPart::kInsertMode)) {
      // As wide as the widest indicator text, plus 8 for the sunken frame.
      label->setMinimumWidth(bar->fontMetrics().horizontalAdvance("  OVR") + 8);
    }
    parts_[part] = label;
    bar->addWidget(label, stretches[part]);
  }
  // The progress bar lies over its part and is as wide as it.
  QLabel* progress_part = parts_[static_cast<int>(StatusPart::kProgress)];
  // The layout inside the label stretches the bar over the whole label, minus a one-pixel margin.
  auto* over = new QHBoxLayout(progress_part);
  over->setContentsMargins(1, 1, 1, 1);
  progress_bar_ = new QProgressBar(progress_part);
  progress_bar_->setObjectName("StatusProgressBar");
  progress_bar_->setRange(0, 100);
  progress_bar_->setValue(0);
  progress_bar_->setTextVisible(false);
  // Capped at one text line high, so the bar does not make the status bar taller than its labels.
  progress_bar_->setMaximumHeight(bar->fontMetrics().height());
  over->addWidget(progress_bar_);
}

void WindowStatus::Set(StatusPart part, const QString& text) {
  // Indexes parts_ by the enum value; only the five StatusPart values are in range.
  parts_[static_cast<int>(part)]->setText(text);
}

QString WindowStatus::Text(StatusPart part) const {
  return parts_[static_cast<int>(part)]->text();
}

}  // namespace vellicor
