/*
 * Renders converted HTML beside a text page's editors, in a read-only browser that loads no
 * resources. Follow ties the pane to an output editor, whose changes post one zero-delay refresh
 * per event round. ShowHtml renders the text, cutting long text at a line end and keeping the
 * scroll position.
 */
#include "ui/pages/preview_pane.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace vellicor {

// Links neither navigate here nor open outside; anchorClicked still fires, and the pane passes it
// on as linkClicked.
PreviewBrowser::PreviewBrowser(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
}

QVariant PreviewBrowser::loadResource(int, const QUrl&) {
  // A preview of typed text must not read local files or reach the network.
  return {};
}

PreviewPane::PreviewPane(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  caption_ = new QLabel("Preview:", this);
  caption_->setTextFormat(Qt::PlainText);
  caption_->setObjectName("PreviewCaption");
  browser_ = new PreviewBrowser(this);
  browser_->setObjectName("PreviewBrowser");
  caption_->setBuddy(browser_);
  layout->addWidget(caption_);
  layout->addWidget(browser_, 1);
  connect(browser_, &QTextBrowser::anchorClicked, this, &PreviewPane::linkClicked);
  // Reached by a click, not by Tab: the page's keyboard order stays as it is.
  browser_->setFocusPolicy(Qt::ClickFocus);
  hide();
}

void PreviewPane::Follow(QPlainTextEdit* output) {
  followed_ = output;
  connect(output, &QPlainTextEdit::textChanged, this, [this] {
    if (refresh_posted_ || !isVisible()) return;
    refresh_posted_ = true;
    QTimer::singleShot(0, this, [this] {
      refresh_posted_ = false;
      // The text is read when the posted call runs, so the refresh shows the editor's final text
      // of the round.
      ShowHtml(followed_->toPlainText());
    });
  });
}

void PreviewPane::ShowHtml(const QString& html) {
  // Equal text skips setHtml and its rendering cost.
  if (html == html_) return;
  html_ = html;
  QScrollBar* bar = browser_->verticalScrollBar();
  const int position = bar->value();
  if (html.size() <= kShownCharacters) {
    browser_->setHtml(html);
  } else {
    // lastIndexOf searches backward from index 200,000. A 300,000-character text whose last LF
    // there is at 199,950 shows 199,950 characters and the note; with no LF (-1) or one at index 0
    // it is cut at exactly 200,000.
    const qsizetype line_end = html.lastIndexOf('\n', kShownCharacters);
    browser_->setHtml(
        html.left(line_end > 0 ? line_end : kShownCharacters) +
        QString("<hr><p><i>The preview shows the first %L1 of %L2 characters.</i></p>")
            .arg(kShownCharacters)
            .arg(html.size()));
  }
  // setHtml moves the view back to the top, hence the restore; on a shorter page setValue clamps
  // to the new maximum.
  bar->setValue(position);
}

PreviewPane* AddEditorsBesidePreview(QBoxLayout* layout, const char* pane_name,
                                     QWidget* input_label, QWidget* input, QWidget* output_label,
                                     QWidget* output) {
  auto* splitter = new QSplitter(Qt::Horizontal);
  splitter->setObjectName(QString(pane_name) + "Splitter");
  auto* pane = new PreviewPane(splitter);
  pane->setObjectName(pane_name);
  splitter->setChildrenCollapsible(false);
  auto* editors = new QWidget(splitter);
  auto* column = new QVBoxLayout(editors);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(input_label);
  column->addWidget(input, 1);
  column->addWidget(output_label);
  column->addWidget(output, 1);
  splitter->addWidget(editors);
  // These calls fix the order, editors at index 0 and the pane at index 1, which are the indexes
  // the stretch factors use.
  splitter->addWidget(pane);
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 1);
  layout->addWidget(splitter, 1);
  return pane;
}

}  // namespace vellicor
