/*
 * Builders the pages share: each creates its widget under `parent`, gives it the object name and
 * sets the properties the pages rely on, then returns it, owned by the parent when one is given.
 */
#include "ui/pages/page_builders.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>

namespace vellicor {

QLabel* NewPlainLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QToolButton* NewConvertButton(QAction* start, QWidget* parent, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setDefaultAction(start);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // With TabFocus the button takes the focus by Tab only, not by a click.
  button->setFocusPolicy(Qt::TabFocus);
  return button;
}

QComboBox* NewCombo(QWidget* parent, const char* name, int items) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  for (int i = 0; i < items; ++i) combo->addItem(QString());
  combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return combo;
}

}  // namespace vellicor
