#include "ui/dialogs/progress_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/qt_texts.h"

namespace vellicor {
namespace {

QProgressBar* NewBar(QWidget* parent, const char* name) {
  auto* bar = new QProgressBar(parent);
  bar->setObjectName(name);
  bar->setRange(0, 100);
  bar->setValue(0);
  // The bar draws its own "n%" in the middle, in a colour that stays
  // readable over the filled and the empty part.
  bar->setFormat("%p%");
  bar->setAlignment(Qt::AlignCenter);
  // The bars keep the width of the earlier program's progress window, so the
  // window opens at the size its users know.
  bar->setMinimumWidth(401);
  return bar;
}

}  // namespace

ProgressWindow::ProgressWindow(const InterfaceTexts& texts, QWidget* parent)
    : QDialog(parent), texts_(texts) {
  setObjectName("ProgressWindow");
  setWindowTitle("Progress");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowStaysOnTopHint);
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  source_label_ = new QLabel(this);
  source_label_->setObjectName("ProgressSourceLabel");
  target_label_ = new QLabel(this);
  target_label_->setObjectName("ProgressTargetLabel");
  // Paths are shown as they are, never as markup.
  source_label_->setTextFormat(Qt::PlainText);
  target_label_->setTextFormat(Qt::PlainText);
  file_bar_ = NewBar(this, "ProgressFileBar");
  auto* progress_label = new QLabel("Progress:", this);
  total_bar_ = NewBar(this, "ProgressTotalBar");
  cancel_button_ = new QPushButton("Cancel", this);
  cancel_button_->setObjectName("ProgressCancelButton");
  // The earlier program's Cancel width: wide enough for the longer translations.
  cancel_button_->setMinimumWidth(105);
  connect(cancel_button_, &QPushButton::clicked, this, &ProgressWindow::cancelled);
  layout->addWidget(source_label_);
  layout->addWidget(target_label_);
  layout->addWidget(file_bar_);
  layout->addSpacing(8);
  layout->addWidget(progress_label);
  layout->addWidget(total_bar_);
  layout->addSpacing(8);
  layout->addWidget(cancel_button_, 0, Qt::AlignHCenter);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  cancel_button_->setFocus();
}

void ProgressWindow::ShowCentredOn(QWidget* owner) {
  adjustSize();
  if (owner != nullptr) {
    const QPoint centre = owner->frameGeometry().center();
    move(centre.x() - width() / 2, centre.y() - height() / 2);
  }
  show();
  raise();
  activateWindow();
  cancel_button_->setFocus();
}

void ProgressWindow::SetCaption(int file_number, int file_count) {
  setWindowTitle(
      QString("%1 (%2/%3)").arg(Tr(texts_, Text::kConverting)).arg(file_number).arg(file_count));
}

void ProgressWindow::SetSource(const QString& path) {
  source_label_->setText(path);
}

void ProgressWindow::SetTarget(const QString& path) {
  target_label_->setText(path);
}

void ProgressWindow::SetFileProgress(int percent) {
  file_bar_->setValue(qBound(0, percent, 100));
}

void ProgressWindow::SetTotalProgress(int percent) {
  total_bar_->setValue(qBound(0, percent, 100));
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
  // Closing the window by its caption button cancels the run like Cancel;
  // the window itself stays until the run has ended.
  emit cancelled();
  event->ignore();
}

void ProgressWindow::reject() {
  // Escape in a dialog ends up here; for this window it is Stop Conversion.
  emit stopRequested();
}

}  // namespace vellicor
