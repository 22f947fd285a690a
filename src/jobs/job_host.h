#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/run_context.h"
#include "i18n/interface_texts.h"

namespace vellicor {

// The answer to "the target file exists": the button the user pressed. A
// Single File run offers Overwrite, Rename and Cancel; a Files List run offers
// Overwrite, Skip, Rename, OverwriteAll, SkipAll and Cancel ("Cancel All").
enum class TargetExistsAnswer {
  Overwrite,     // write over this target
  Skip,          // leave this target alone and go on with the next file
  Rename,        // write under another name, asked for with AskNewTargetName
  OverwriteAll,  // overwrite this and every later existing target without asking
  SkipAll,       // skip this and every later existing target without asking
  Cancel,        // end the run; also the answer when the question is closed unanswered
};

// How the file jobs talk to the user. The jobs own every rule; a host only
// shows what it is told and answers the questions it is asked. The desktop
// program implements it with its windows and dialogs, the command-line
// converter with fixed answers and standard error, the tests with a scripted
// fake. All paths are full paths in UTF-8; all calls come from the thread that
// runs the job.
//
// As a ConversionObserver the host also receives the engine's progress:
// SetStatusProgress moves the status bar's bar in a Single File run,
// SetFileProgress the progress window's bar for the current file in a Files
// List run, and ProcessPendingEvents lets the window handle its events, which
// is where Stop and Cancel reach the flags in Context().
class JobHost : public ConversionObserver {
 public:
  // The run's values: the stop flags the jobs test between and after
  // conversions (StopRequested, ProgressCancelled), the mode and the tag set.
  // The same object for the whole run.
  virtual RunContext& Context() = 0;

  // Asks whether to overwrite the existing file `target_path`. `batch` is true
  // in a Files List run, which offers Skip and the three "All" answers; a
  // Single File run must only get Overwrite, Rename or Cancel.
  virtual TargetExistsAnswer AskTargetExists(std::string_view target_path, bool batch) = 0;

  // Asks for a new name for `target_path`, offering `bare_name` (its file name
  // without folder and extension) for editing. Returns the name as confirmed,
  // which may be empty, or nothing when the user cancelled; the job puts the
  // folder and extension back around it.
  virtual std::optional<std::string> AskNewTargetName(std::string_view target_path,
                                                      std::string_view bare_name) = 0;

  // The interface texts the host's messages are worded in: the loaded
  // language of the desktop program, English elsewhere.
  virtual const InterfaceTexts& Texts() const;

  // Shows an error: a template error, or files that could not be read or
  // written, each with its name and reason (one message; a batch run collects
  // its failures and reports them once, one line each).
  virtual void ReportError(std::string_view message) = 0;

  // Progress window of a Files List run: the caption counts the file being
  // converted as `file_number` of `file_count`.
  virtual void SetBatchCaption(int file_number, int file_count) = 0;

  // Progress window: the source being converted and its target.
  virtual void SetSourceLabel(std::string_view source_path) = 0;
  virtual void SetTargetLabel(std::string_view target_path) = 0;

  // Progress window: the bar of the whole run, 0 to 100.
  virtual void SetTotalProgress(int percent) = 0;

  // Shows a written file in the default browser.
  virtual void OpenInBrowser(std::string_view file_path) = 0;
};

}  // namespace vellicor
