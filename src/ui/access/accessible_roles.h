#pragma once

#include <QAccessible>

class QWidget;

namespace vellicor {

// Gives `widget` the role that assistive technology announces for it, where
// its class alone says something else: a label that acts as a link
// (QAccessible::Link, with a press action that emits the widget's
// `clicked` signal), a page (QAccessible::Pane), a notice that is read out
// when it appears (QAccessible::Notification). The widget's name stays its
// accessible name, or else its text.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

}  // namespace vellicor
