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
  namespace t = ui_text;
  const InterfaceTextSource& texts = services_.texts;
  auto text = [&](int number) { return texts.Get(number); };

  file_menu_->setTitle(MenuTitle(text(t::kFileMenu)));
  edit_menu_->setTitle(MenuTitle(text(t::kEditMenu)));
  view_menu_->setTitle(MenuTitle(text(t::kViewMenu)));
  help_menu_->setTitle(MenuTitle(text(t::kHelpMenu)));

  // Menu items: the text, a TAB and the fixed shortcut text, which the menu
  // shows in its shortcut column.
  const struct {
    QAction* action;
    int number;
    const char* keys;
  } items[] = {
      {open_file_, t::kOpenFile, "Ctrl+O"},
      {save_file_as_, t::kSaveFileAs, "Ctrl+S"},
      {add_files_, t::kAddFiles, "Ctrl+I"},
      {add_folder_, t::kAddFolder, "Ctrl+D"},
      {remove_from_list_, t::kRemoveFromList, "Ctrl+Del"},
      {options_, t::kOptions, "Ctrl+Enter"},
      {start_conversion_, t::kStartConversion, "Ctrl+R"},
      {stop_conversion_, t::kStopConversion, "Esc"},
      {view_output_, t::kViewOutput, "Ctrl+B"},
      {exit_, t::kExit, "Alt+F4"},
      {select_all_, t::kSelectAll, "Ctrl+A"},
      {cut_, t::kCut, "Ctrl+X"},
      {copy_, t::kCopy, "Ctrl+C"},
      {paste_, t::kPaste, "Ctrl+V"},
      {delete_, t::kDelete, "Del"},
      {word_wrap_, t::kWordWrap, "Ctrl+W"},
      {font_, t::kFont, "Ctrl+F"},
      {help_topics_, t::kHelpTopics, "F1"},
      {about_, t::kAboutProgram, "F2"},
      {show_next_tip_, t::kShowNextTip, "F3"},
  };
  for (const auto& item : items) {
    // The toolbar tooltip is the command's caption without the accelerator.
    item.action->setText(text(item.number) + '\t' + item.keys);
    item.action->setToolTip(text(item.number).remove('&'));
    item.action->setIconText(text(item.number).remove('&'));
  }
  web_site_->setText("Dunmarsh on the Web");

  mode_tabs_->setTabText(0, text(t::kSingleFilePage));
  mode_tabs_->setTabText(1, text(t::kFilesListPage));
  mode_tabs_->setTabText(2, text(t::kTextBlockPage));
  mode_tabs_->setTabText(3, text(t::kTablePage));
  input_file_label_->setText(text(t::kInputTextFile));
  output_file_label_->setText(text(t::kOutputHtmlFile));
  text_block_input_label_->setText(text(t::kInputText));
  table_input_label_->setText(text(t::kInputText));
  text_block_output_label_->setText(text(t::kOutputHtmlCode));
  table_output_label_->setText(text(t::kOutputHtmlCode));
  web_site_prompt_->setText(text(t::kWebSitePrompt));
  visible_border_check_->setText(text(t::kVisibleBorder));
  separator_label_->setText(text(t::kSeparator));

  files_list_view_->setHeaderLabels(
      {text(t::kColumnFilename), text(t::kColumnPath), text(t::kColumnSize), text(t::kColumnType)});
  files_list_view_->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);

  // The labels sit in the same layout rows as their lists, so longer or
  // shorter translations stay lined up with them.
  transform_to_label_->setText(text(t::kTransformTo));
  autodetect_label_->setText(text(t::kAutodetectBy));
  tip_box_->setTitle(text(t::kTipOfTheDay));

  SetItemTexts(autodetect_combo_, {text(t::kDetectLineBreaks), text(t::kDetectLineBreaks + 1),
                                   text(t::kDetectLineBreaks + 2), text(t::kDetectLineBreaks + 3)});
  SetItemTexts(transform_to_combo_,
               {text(t::kToParagraphs) + " (<P>)", text(t::kToParagraphs + 1) + " (<BR>)",
                text(t::kToParagraphs + 2) + " (<UL>)", text(t::kToParagraphs + 3) + " (<OL>)"});

  popup_open_->setText(text(t::kOpen));
  popup_remove_->setText(text(t::kRemoveFromList));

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
