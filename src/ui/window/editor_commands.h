#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "ui/window/command_state.h"

namespace vellicor {

class EditorPage;
struct EditorFontChoice;
class TextEditor;

// The four editors of the text pages and the edit commands on them: Cut,
// Copy, Paste, Delete and Select All act on the focused editor, and the
// commands follow the editor last clicked into, typed into or reached by
// keyboard. Word wrap, the font and the insert mode apply to all four.
class EditorCommands : public QObject {
  Q_OBJECT

 public:
  // `shown_page` tells the page the window shows.
  EditorCommands(EditorPage* text_block, EditorPage* table, CommandState& commands,
                 std::function<Page()> shown_page, QObject* parent = nullptr);

  std::vector<TextEditor*> All() const;
  // The shown text page, or none on the file pages.
  EditorPage* ShownPage() const;
  TextEditor* LastEditor() const { return last_editor_; }

  void Cut();
  void Copy();
  void Paste();
  void Delete();
  void SelectAll();

  void SetWordWrap(bool on);
  void SetFont(const EditorFontChoice& choice);
  void SetOverwrite(bool overwrite);

  // Edit-command refresh: the commands follow the last editor.
  void Refresh();

  // A click on the tab strip gives the focus back to the Text Block editor
  // last used.
  void RestoreTextBlockFocus();

 private:
  void Follow(TextEditor* editor);
  void OnTextChanged(TextEditor* editor, bool is_input);
  TextEditor* Focused() const;

  EditorPage* text_block_;
  EditorPage* table_;
  CommandState& commands_;
  std::function<Page()> shown_page_;
  TextEditor* last_editor_ = nullptr;
};

}  // namespace vellicor
