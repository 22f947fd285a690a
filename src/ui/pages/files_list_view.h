#pragma once

#include <QTreeWidget>

namespace vellicor {

// The list of the Files List page. While it is empty it shows a hint on how
// to fill it.
class FilesListView : public QTreeWidget {
  Q_OBJECT

 public:
  explicit FilesListView(QWidget* parent = nullptr);

  void SetPlaceholderText(const QString& text);
  QString PlaceholderText() const { return placeholder_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString placeholder_;
};

}  // namespace vellicor
