/*
 * Announce keeps one hidden, zero-size notice label per window, made on first use and reused
 * after, and fires a show event each time its text is set. AnnounceCheckChanges gives a view at
 * most one CheckAnnouncer, which watches the model the view held when it was made and sends a
 * checked-state change for each cell its dataChanged covers.
 */
#include "ui/access/announcements.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QLabel>

#include "ui/access/accessible_roles.h"

namespace vellicor {
namespace {

constexpr char kNoticeName[] = "AccessibleNotice";

// Looked up by object name among direct children, so every call for the window reuses the same
// label.
QLabel* NoticeOf(QWidget* window) {
  if (auto* notice = window->findChild<QLabel*>(kNoticeName, Qt::FindDirectChildrenOnly)) {
    return notice;
  }
  auto* notice = new QLabel(window);
  notice->setObjectName(kNoticeName);
  notice->setTextFormat(Qt::PlainText);
  SetAccessibleRole(notice, QAccessible::Notification);
  // Present for assistive technology, invisible on the screen.
  notice->setFixedSize(0, 0);
  notice->show();
  return notice;
}

}  // namespace

void Announce(QWidget* window, const QString& text) {
  if (window == nullptr || text.trimmed().isEmpty()) return;
  QLabel* notice = NoticeOf(window);
  notice->setText(text);  // sends the name change
  // A notice that appears is read out at once.
  QAccessibleEvent shown(notice, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

void AnnounceCheckChanges(QAbstractItemView* view) {
  // An empty name matches any CheckAnnouncer child, so repeat calls add no second listener that
  // would announce each switch twice.
  if (view->findChild<CheckAnnouncer*>(QString(), Qt::FindDirectChildrenOnly) == nullptr) {
    new CheckAnnouncer(view);
  }
}

CheckAnnouncer::CheckAnnouncer(QAbstractItemView* view) : QObject(view), view_(view) {
  setObjectName("CheckAnnouncer");
  connect(view->model(), &QAbstractItemModel::dataChanged, this, &CheckAnnouncer::OnDataChanged);
}

void CheckAnnouncer::OnDataChanged(const QModelIndex& first, const QModelIndex& last,
                                   const QList<int>& roles) {
  // Rows filled or changed by the program are not news.
  if (!view_->hasFocus() || (!roles.isEmpty() && !roles.contains(Qt::CheckStateRole))) return;
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view_);
  if (list == nullptr || list->tableInterface() == nullptr) return;
  for (int row = first.row(); row <= last.row(); ++row) {
    QAccessibleInterface* cell = list->tableInterface()->cellAt(row, first.column());
    if (cell == nullptr) continue;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(cell, changed);
    QAccessible::updateAccessibility(&event);
    emit announced(row);
  }
}

}  // namespace vellicor
