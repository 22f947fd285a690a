// Interface texts and the editor font of the main window.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

#include "ui/editor_font.h"
#include "ui/main_window.h"
#include "ui/text_editor.h"

namespace vellicor {
namespace {

// A menu title of at most four characters gets a blank on each side, so a
// short translation still makes a comfortable target.
QString MenuTitle(const QString& text) {
  return text.size() <= 4 ? " " + text + " " : text;
}

void SetItemTexts(QComboBox* combo, const QStringList& texts) {
  for (int i = 0; i < texts.size() && i < combo->count(); ++i) combo->setItemText(i, texts[i]);
}

}  // namespace

void MainWindow::ApplyInterfaceTexts() {
  const InterfaceTexts& texts = services_.texts;
  auto text = [&](Text number) { return Tr(texts, number); };

  file_menu_->setTitle(MenuTitle(text(Text::kFileMenu)));
  edit_menu_->setTitle(MenuTitle(text(Text::kEditMenu)));
  view_menu_->setTitle(MenuTitle(text(Text::kViewMenu)));
  help_menu_->setTitle(MenuTitle(text(Text::kHelpMenu)));

  // Menu items: the text, a TAB and the fixed shortcut text, which the menu
  // shows in its shortcut column.
  const struct {
    QAction* action;
    Text number;
    const char* keys;
  } items[] = {
      {open_file_, Text::kOpenFile, "Ctrl+O"},
      {save_file_as_, Text::kSaveFileAs, "Ctrl+S"},
      {add_files_, Text::kAddFiles, "Ctrl+I"},
      {add_folder_, Text::kAddFolder, "Ctrl+D"},
      {remove_from_list_, Text::kRemoveFromList, "Ctrl+Del"},
      {options_, Text::kOptions, "Ctrl+Enter"},
      {start_conversion_, Text::kStartConversion, "Ctrl+R"},
      {stop_conversion_, Text::kStopConversion, "Esc"},
      {view_output_, Text::kViewOutputInBrowser, "Ctrl+B"},
      {exit_, Text::kExit, "Alt+F4"},
      {select_all_, Text::kSelectAll, "Ctrl+A"},
      {cut_, Text::kCut, "Ctrl+X"},
      {copy_, Text::kCopy, "Ctrl+C"},
      {paste_, Text::kPaste, "Ctrl+V"},
      {delete_, Text::kDelete, "Del"},
      {word_wrap_, Text::kWordWrap, "Ctrl+W"},
      {font_, Text::kFont, "Ctrl+F"},
      {help_topics_, Text::kHelpTopics, "F1"},
      {about_, Text::kAboutProgram, "F2"},
      {show_next_tip_, Text::kShowNextTip, "F3"},
  };
  for (const auto& item : items) {
    // Buttons show the caption without its accelerator; their tooltip adds
    // the key, so the key is found from the button too.
    const QString caption = text(item.number).remove('&');
    item.action->setText(text(item.number) + '\t' + item.keys);
    item.action->setToolTip(QString("%1 (%2)").arg(caption, item.keys));
    item.action->setIconText(caption);
  }
  web_site_->setText("Dunmarsh on the Web");

  mode_tabs_->setTabText(0, text(Text::kSingleFileTab));
  mode_tabs_->setTabText(1, text(Text::kFilesListTab));
  mode_tabs_->setTabText(2, text(Text::kTextBlockTab));
  mode_tabs_->setTabText(3, text(Text::kTableToHtmlTab));
  input_file_label_->setText(text(Text::kInputTextFileLabel));
  output_file_label_->setText(text(Text::kOutputHtmlFileLabel));
  text_block_input_label_->setText(text(Text::kInputTextLabel));
  table_input_label_->setText(text(Text::kInputTextLabel));
  text_block_output_label_->setText(text(Text::kOutputHtmlCodeLabel));
  table_output_label_->setText(text(Text::kOutputHtmlCodeLabel));
  web_site_prompt_->setText(text(Text::kVisitWebSite));
  visible_border_check_->setText(text(Text::kVisibleBorder));
  separator_label_->setText(text(Text::kSeparatorLabel));

  files_list_view_->setHeaderLabels({text(Text::kFilenameColumn), text(Text::kPathColumn),
                                     text(Text::kSizeColumn), text(Text::kTypeColumn)});
  files_list_view_->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);

  // The labels sit in the same layout rows as their lists, so longer or
  // shorter translations stay lined up with them.
  transform_to_label_->setText(text(Text::kTransformToLabel));
  autodetect_label_->setText(text(Text::kAutodetectByLabel));
  tip_box_->setTitle(text(Text::kTipOfTheDay));

  SetItemTexts(autodetect_combo_,
               {text(Text::kDetectLineBreaks), text(Text::kDetectSmartFormatting),
                text(Text::kDetectEmptyRows), text(Text::kDetectTabSymbols)});
  SetItemTexts(transform_to_combo_, {text(Text::kTransformParagraphs) + " (<P>)",
                                     text(Text::kTransformLineBreaks) + " (<BR>)",
                                     text(Text::kTransformUnorderedList) + " (<UL>)",
                                     text(Text::kTransformOrderedList) + " (<OL>)"});

  popup_open_->setText(text(Text::kOpen));
  popup_remove_->setText(text(Text::kRemoveFromList));

  if (CurrentPage() == Page::FilesList) UpdateListStatus();
}

void MainWindow::ApplyEditorFont() {
  const EditorFontChoice choice = EditorFontFromSettings(settings_);
  for (TextEditor* editor : {text_block_input_editor_, text_block_output_editor_,
                             table_input_editor_, table_output_editor_}) {
    editor->setFont(choice.font);
    QPalette colours = editor->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
      colours.setColor(group, QPalette::Text, choice.color);
    }
    editor->setPalette(colours);
  }
}

}  // namespace vellicor
