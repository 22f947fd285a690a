#include "ui/access/mnemonics.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace vellicor {
namespace {

// A text this code marked keeps its unmarked form here, so the next run
// starts again from it.
constexpr char kOwnText[] = "vellicorTextBeforeMnemonic";
constexpr char kMarkedText[] = "vellicorTextWithMnemonic";

bool CanBeKey(QChar c) {
  return c.isLetterOrNumber();
}

// A text control that gets a key, read and written as a text.
struct Keyed {
  QWidget* widget;
  std::function<QString()> get;
  std::function<void(const QString&)> set;
};

std::vector<Keyed> KeyedControls(QWidget* window) {
  std::vector<Keyed> controls;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (widget->window() != window) continue;
    if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->buddy()) {
      controls.push_back({label, [label] { return label->text(); },
                          [label](const QString& text) { label->setText(text); }});
    } else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
      auto* button = static_cast<QAbstractButton*>(widget);
      controls.push_back({button, [button] { return button->text(); },
                          [button](const QString& text) { button->setText(text); }});
    }
  }
  return controls;
}

// The other texts of the window that may hold keys, each with its widget:
// menu titles, buttons, group titles and tabs.
std::vector<std::pair<QString, QWidget*>> KeysHeldElsewhere(QWidget* window) {
  std::vector<std::pair<QString, QWidget*>> texts;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (widget->window() != window) continue;
    if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
      for (const QAction* action : bar->actions()) texts.emplace_back(action->text(), widget);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget);
               button != nullptr && !qobject_cast<QCheckBox*>(button) &&
               !qobject_cast<QRadioButton*>(button)) {
      texts.emplace_back(button->text(), widget);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      texts.emplace_back(group->title(), widget);
    } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
      for (int i = 0; i < tabs->count(); ++i) texts.emplace_back(tabs->tabText(i), widget);
    }
  }
  return texts;
}

}  // namespace

QChar MarkedLetter(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;  // "&&" shows one "&"
      continue;
    }
    return text[i + 1].toUpper();
  }
  return {};
}

QString WithMnemonic(const QString& text, QString& taken) {
  std::vector<qsizetype> word_starts;
  std::vector<qsizetype> others;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!CanBeKey(text[i])) continue;
    const bool starts_word = i == 0 || !text[i - 1].isLetterOrNumber();
    (starts_word ? word_starts : others).push_back(i);
  }
  for (const auto* candidates : {&word_starts, &others}) {
    for (qsizetype at : *candidates) {
      const QChar key = text[at].toUpper();
      if (taken.contains(key)) continue;
      taken += key;
      QString marked = text;
      marked.insert(at, '&');
      return marked;
    }
  }
  return text;
}

// The page of a tab control (or other stack) that holds `widget`, or null
// outside every page. Only one page shows at a time, so the pages of one
// stack may give the same key to different controls.
QWidget* PageOf(QWidget* widget, QWidget* window) {
  QWidget* page = nullptr;
  for (QWidget* at = widget; at != nullptr && at != window; at = at->parentWidget()) {
    if (qobject_cast<QStackedWidget*>(at->parentWidget())) page = at;
  }
  return page;
}

void AssignMnemonics(QWidget* window) {
  std::vector<Keyed> controls = KeyedControls(window);
  // Take back the keys given last time, so each run starts from the texts
  // as the window set them.
  for (Keyed& control : controls) {
    const QString marked = control.widget->property(kMarkedText).toString();
    if (!marked.isEmpty() && control.get() == marked) {
      control.set(control.widget->property(kOwnText).toString());
    }
    control.widget->setProperty(kMarkedText, QVariant());
  }
  // The keys each page holds already, and those outside the pages, which
  // hold on every page.
  std::map<QWidget*, QString> taken;
  auto hold = [](QString& keys, const QString& text) {
    const QChar letter = MarkedLetter(text);
    if (!letter.isNull() && !keys.contains(letter)) keys += letter;
  };
  for (const auto& [text, widget] : KeysHeldElsewhere(window))
    hold(taken[PageOf(widget, window)], text);
  for (const Keyed& control : controls) hold(taken[PageOf(control.widget, window)], control.get());

  // Outside the pages first: those keys hold on every page.
  std::stable_partition(controls.begin(), controls.end(), [window](const Keyed& control) {
    return PageOf(control.widget, window) == nullptr;
  });
  for (Keyed& control : controls) {
    const QString text = control.get();
    if (text.contains('&') || text.isEmpty()) continue;
    QWidget* page = PageOf(control.widget, window);
    QString keys = page == nullptr ? taken[nullptr] : taken[page] + taken[nullptr];
    const QString marked = WithMnemonic(text, keys);
    if (marked == text) continue;
    hold(taken[page], marked);
    control.widget->setProperty(kOwnText, text);
    control.widget->setProperty(kMarkedText, marked);
    control.set(marked);
  }
}

}  // namespace vellicor
