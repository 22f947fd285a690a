#pragma once

#include <QList>
#include <QObject>

class QAbstractItemView;
class QModelIndex;
class QString;
class QWidget;

namespace vellicor {

// Reads `text` out to the user of a screen reader, as a notice of `window`
// (the main window, a dialog): a notice of no size on the window takes the
// text and tells assistive technology that it appeared. Sighted users see
// nothing. An empty or blank text says nothing.
void Announce(QWidget* window, const QString& text);

// From now on, a check box of `view` switched while the view has the focus
// (Space, Enter, a click) is told to assistive technology, so the new state
// is read out; Qt's lists do not tell it themselves. A child of the view,
// CheckAnnouncer, sends the news and then emits `announced(row)`.
void AnnounceCheckChanges(QAbstractItemView* view);

class CheckAnnouncer : public QObject {
  Q_OBJECT

 public:
  explicit CheckAnnouncer(QAbstractItemView* view);

 signals:
  void announced(int row);

 private:
  void OnDataChanged(const QModelIndex& first, const QModelIndex& last, const QList<int>& roles);

  QAbstractItemView* view_;
};

}  // namespace vellicor
