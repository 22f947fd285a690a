#pragma once

#include <QDialog>

#include "i18n/interface_texts.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace vellicor {

// The small always-on-top window of a Files List run: the source and target
// being converted, a bar for the current file and one for the whole run,
// each with its percentage, and Cancel. It lives for one run.
class ProgressWindow : public QDialog {
  Q_OBJECT

 public:
  ProgressWindow(const InterfaceTexts& texts, QWidget* parent);

  // Shows the window centred on `owner` with the focus on Cancel.
  void ShowCentredOn(QWidget* owner);

  // "Converting: (n/count)".
  void SetCaption(int file_number, int file_count);
  void SetSource(const QString& path);
  void SetTarget(const QString& path);
  void SetFileProgress(int percent);
  void SetTotalProgress(int percent);

 signals:
  // Cancel was pressed (or the window was closed by its caption button).
  void cancelled();
  // Escape was pressed: the run stops as by Stop Conversion.
  void stopRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  const InterfaceTexts& texts_;
  QLabel* source_label_ = nullptr;
  QLabel* target_label_ = nullptr;
  QProgressBar* file_bar_ = nullptr;
  QProgressBar* total_bar_ = nullptr;
  QPushButton* cancel_button_ = nullptr;
};

}  // namespace vellicor
