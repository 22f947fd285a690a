#include "ui/access/accessible_roles.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QMetaObject>
#include <QWidget>

namespace vellicor {
namespace {

constexpr char kRoleProperty[] = "vellicorAccessibleRole";

// A widget with a role of its own; a link also answers the press action.
class RoleAccessible : public QAccessibleWidget {
 public:
  RoleAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  QString text(QAccessible::Text type) const override {
    QString text = QAccessibleWidget::text(type);
    if (type == QAccessible::Name && text.isEmpty()) {
      if (const auto* label = qobject_cast<const QLabel*>(widget())) text = label->text();
    }
    return text;
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (role() == QAccessible::Link) state.linked = true;
    return state;
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (role() == QAccessible::Link) names.prepend(pressAction());
    return names;
  }

  void doAction(const QString& action) override {
    if (role() == QAccessible::Link && action == pressAction()) {
      if (widget()->isEnabled()) QMetaObject::invokeMethod(widget(), "clicked");
      return;
    }
    QAccessibleWidget::doAction(action);
  }
};

QAccessibleInterface* RoleFactory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  const QVariant role = widget->property(kRoleProperty);
  if (!role.isValid()) return nullptr;
  return new RoleAccessible(widget, static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

void SetAccessibleRole(QWidget* widget, QAccessible::Role role) {
  // Qt asks its factories newest first; ours answers only for the widgets
  // given a role here and leaves every other widget to Qt's own.
  static const bool installed = [] {
    QAccessible::installFactory(RoleFactory);
    return true;
  }();
  (void)installed;
  widget->setProperty(kRoleProperty, static_cast<int>(role));
  // A widget may have been described already (a label's setText does so);
  // that description goes, and the next request builds one with the role.
  QAccessibleInterface* described = QAccessible::queryAccessibleInterface(widget);
  if (described != nullptr && described->role() != role) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(described));
  }
}

}  // namespace vellicor
