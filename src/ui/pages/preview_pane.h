#pragma once

#include <QTextBrowser>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QPlainTextEdit;

namespace vellicor {

// Renders converted HTML as a page. It loads nothing: no images, style
// sheets or other files that the text names, and a click on a link is
// handed to the window instead of being followed here.
class PreviewBrowser : public QTextBrowser {
  Q_OBJECT

 public:
  explicit PreviewBrowser(QWidget* parent = nullptr);

  QVariant loadResource(int type, const QUrl& name) override;
};

// The live preview beside the editors of a text page: a caption and the
// rendered output.
class PreviewPane : public QWidget {
  Q_OBJECT

 public:
  explicit PreviewPane(QWidget* parent = nullptr);

  // Rendering runs on the interface thread and grows with the page (about
  // 0.1 s for 200 KB, 1.6 s for 2 MB), so a longer page is shown up to the
  // last line end within this many characters, with a note saying so.
  static constexpr qsizetype kShownCharacters = 200'000;

  // Shows `html`, keeping the scroll position, so the place being read stays
  // in view while the text is typed.
  void ShowHtml(const QString& html);

  // The HTML shown last, as given.
  const QString& Html() const { return html_; }

  PreviewBrowser* Browser() const { return browser_; }

  // Shows the text of `output` (the page's HTML code editor) whenever it
  // changes while the pane is visible: after a conversion and after an edit.
  // The changes of one event round (a clear, then the new text) are shown
  // once.
  void Follow(QPlainTextEdit* output);

 signals:
  void linkClicked(const QUrl& address);

 private:
  QLabel* caption_ = nullptr;
  PreviewBrowser* browser_ = nullptr;
  QString html_;
  QPlainTextEdit* followed_ = nullptr;
  bool refresh_posted_ = false;
};

// Adds the editors of a text page to `layout` in a column, with a preview
// pane named `pane_name` beside them; returns the pane, hidden.
PreviewPane* AddEditorsBesidePreview(QBoxLayout* layout, const char* pane_name,
                                     QWidget* input_label, QWidget* input, QWidget* output_label,
                                     QWidget* output);

}  // namespace vellicor
