#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/settings.h"
#include "i18n/interface_texts.h"
#include "jobs/job_host.h"
#include "text/expected.h"
#include "text/new_file.h"

namespace vellicor {

// The placeholders of a template file.
inline constexpr std::string_view kTitlePlaceholder = "%TITLE%";
inline constexpr std::string_view kEncodingPlaceholder = "%ENCODING%";
inline constexpr std::string_view kMainTextPlaceholder = "%MAINTEXT%";
// The language of the page, as the frame without a template names it in its
// "lang" (the interface language); empty when it is not known.
inline constexpr std::string_view kLanguagePlaceholder = "%LANGUAGE%";
// The stylesheet link (see StyleSheetLink); empty when none is chosen.
inline constexpr std::string_view kStyleSheetPlaceholder = "%STYLESHEET%";
// The table of contents (Settings.Contents): filled wherever it stands; the
// page's body then begins without one. Empty when it is off or the page has
// no headings.
inline constexpr std::string_view kContentsPlaceholder = "%CONTENTS%";

// What can be wrong with a template file.
enum class TemplateError {
  NotFound,        // missing or unreadable
  TooLarge,        // over the limit of a template chosen (kTemplateChoiceLimit)
  TooLargeToRead,  // over the limit of a template used (kTemplateReadLimit)
  Invalid,         // no %MAINTEXT%
};

// The largest template the Options dialog accepts when one is chosen.
inline constexpr std::uintmax_t kTemplateChoiceLimit = 100 * 1024;

// The largest template the jobs and the start-up check read. Templates over
// kTemplateChoiceLimit can only come from an edited settings file and are
// used; this bound only keeps a file that is no template at all (a disk image
// named in the settings) from being loaded whole and copied for every file.
inline constexpr std::uintmax_t kTemplateReadLimit = 16 * 1024 * 1024;

// The document title of a source. With Settings.TitleName on: the source's
// file name (after the last of `separators`) without its extension (from its
// last "."). Otherwise taken from `text`: its first 98 characters when it is
// longer than 99 characters, else empty, and cut before its first CR.
// `separators` defaults to the platform's: "/" here, and "\", "/" and ":" on
// Windows.
std::string MakeTitle(std::string_view source_path, std::string_view text, const Settings& settings,
                      std::string_view separators = std::filesystem::path::preferred_separator ==
                                                            '\\'
                                                        ? "\\/:"
                                                        : "/");

// `template_text` with every %TITLE% replaced by `title`, every %ENCODING%
// by `encoding`, every %LANGUAGE% by `language` and every %CONTENTS% by
// `contents`, in one pass (see TemplateFrame): the values are inserted as
// they are and never looked at again.
std::string ApplyTemplatePlaceholders(std::string_view template_text, std::string_view title,
                                      std::string_view encoding, std::string_view language = {},
                                      std::string_view contents = {});

// `template_text` with the stylesheet of `settings` linked: every
// %STYLESHEET% becomes the link element (nothing when no stylesheet is
// chosen); a template without that placeholder gets the element on a line
// of its own just before its first "</head>" (in any letter case), and one
// without either gets none. A "%" of the address that does not begin a
// percent-encoded byte is written as "&#37;", so it can form no placeholder
// with the text around it. Without a stylesheet
// and without the placeholder the template is returned as it is.
std::string WithStyleSheet(std::string_view template_text, const Settings& settings);

// Reads a template file as lines (CR LF, a lone CR or a lone LF end a line;
// UTF-8 when valid, otherwise Windows-1252) and returns them joined with
// CR LF after every line. NotFound when the file is missing or unreadable;
// over `max_bytes` bytes, TooLarge under the limit of a template chosen and
// TooLargeToRead under any larger one.
Expected<std::string, TemplateError> ReadTemplateFile(
    std::string_view file, std::uintmax_t max_bytes = kTemplateReadLimit);

// A template split at its first %MAINTEXT%, its %TITLE%, %ENCODING% and
// %LANGUAGE% filled as the page is written, piece by piece: memory stays the
// template plus its values, however often they are inserted.
//
// The placeholders are found in one pass over the template text alone, so a
// value is inserted as it is and never looked at again: a title that holds
// "%MAINTEXT%" (from a file named "x%MAINTEXT%y.txt") or "%ENCODING%" stays
// text, and no placeholder is formed from a value and the text around it.
// Where placeholders overlap in the template, the order of replacing them
// decides as before: every %TITLE%, then every %ENCODING% outside those,
// every %LANGUAGE% outside both, then the first %MAINTEXT% outside them. So unless a value, alone
// or with the text around it, forms a placeholder, the page is what replacing them one after the
// other gives.
//
// The frame refers to the template text, which must outlive it.
class TemplateFrame {
 public:
  // The filled text before %MAINTEXT% and after it (later %MAINTEXT% stay as
  // they are), handed to `write` in pieces of a bounded size; false as soon
  // as `write` fails.
  bool WriteHead(const PieceWriter& write) const;
  bool WriteTail(const PieceWriter& write) const;

  // The same as strings, and head + body + tail.
  std::string Head() const;
  std::string Tail() const;
  std::string Wrap(std::string_view body) const;

  // What every %CONTENTS% becomes (nothing until it is set), and whether the
  // template has one: the table of contents then goes there and not at the
  // top of the body.
  void SetContents(std::string contents) { contents_ = std::move(contents); }
  bool ShowsContents() const { return template_text_.find(kContentsPlaceholder) != npos; }

 private:
  friend Expected<TemplateFrame, TemplateError> FillTemplate(std::string_view template_text,
                                                             std::string_view title,
                                                             std::string_view encoding,
                                                             std::string_view language);
  TemplateFrame(std::string_view template_text, std::size_t main_text, std::string_view title,
                std::string_view encoding, std::string_view language);

  bool WriteFilled(std::string_view part, const PieceWriter& write) const;

  std::string_view template_text_;
  std::size_t main_text_;  // where the %MAINTEXT% in use begins
  std::string title_;
  std::string encoding_;
  std::string language_;
  std::string contents_;
  static constexpr std::size_t npos = std::string_view::npos;
};

// The frame of `template_text` with `title`, `encoding` and `language`;
// Invalid when it has no %MAINTEXT% (outside the other placeholders it
// holds).
Expected<TemplateFrame, TemplateError> FillTemplate(std::string_view template_text,
                                                    std::string_view title,
                                                    std::string_view encoding,
                                                    std::string_view language = {});

// The message of a template error in the language of `texts` (texts 099,
// 112, 211 and 111); `file_name` fills the "$" of NotFound. Every template
// error the programs show is worded here.
std::string TemplateErrorMessage(TemplateError kind, std::string_view file_name,
                                 const InterfaceTexts& texts);

// Shows the error through `host`, in the host's language, and switches the
// template off: Template false, TemplateFile empty, so later runs convert
// without it.
void ReportTemplateError(JobHost& host, Settings& settings, TemplateError kind,
                         std::string_view file_name);

// The check made at start-up (and for a template given on the command line):
// NotFound when `template_file` names no file or cannot be read, TooLarge
// over kTemplateReadLimit, Invalid when it holds no %MAINTEXT%; nothing when
// it is usable.
std::optional<TemplateError> CheckTemplateFile(std::string_view template_file);

// Checks Settings.TemplateFile when it is set and reports a problem with
// ReportTemplateError. Returns false when a problem was reported.
bool CheckConfiguredTemplate(JobHost& host, Settings& settings);

}  // namespace vellicor
