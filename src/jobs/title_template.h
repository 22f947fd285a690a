#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/settings.h"
#include "i18n/interface_texts.h"
#include "jobs/job_host.h"
#include "text/expected.h"

namespace vellicor {

// The placeholders of a template file.
inline constexpr std::string_view kTitlePlaceholder = "%TITLE%";
inline constexpr std::string_view kEncodingPlaceholder = "%ENCODING%";
inline constexpr std::string_view kMainTextPlaceholder = "%MAINTEXT%";

// What can be wrong with a template file.
enum class TemplateError {
  NotFound,  // missing or unreadable
  TooLarge,  // over the size limit
  Invalid,   // no %MAINTEXT%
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

// Replaces every %TITLE% by `title`, then every %ENCODING% by `encoding`.
// Each search goes on after the text it has just inserted, so a title or an
// encoding that contains its own placeholder is inserted once, as it is.
std::string ApplyTemplatePlaceholders(std::string_view template_text, std::string_view title,
                                      std::string_view encoding);

// Reads a template file as lines (CR LF, a lone CR or a lone LF end a line;
// UTF-8 when valid, otherwise Windows-1252) and returns them joined with
// CR LF after every line. NotFound when the file is missing or unreadable,
// TooLarge when it holds more than `max_bytes` bytes.
Expected<std::string, TemplateError> ReadTemplateFile(
    std::string_view file, std::uintmax_t max_bytes = kTemplateReadLimit);

// A template with its placeholders filled, split at its first %MAINTEXT%.
struct TemplateFrame {
  std::string head;  // the text before %MAINTEXT%
  std::string tail;  // the text after it; later %MAINTEXT% stay as they are

  // head + body + tail.
  std::string Wrap(std::string_view body) const;
};

// Fills the placeholders of `template_text` with `title` and `encoding` and
// splits it at the first %MAINTEXT%; Invalid when there is none.
Expected<TemplateFrame, TemplateError> FillTemplate(std::string_view template_text,
                                                    std::string_view title,
                                                    std::string_view encoding);

// The message of a template error in the language of `texts` (texts 099,
// 112 and 111); `file_name` fills the "$" of NotFound. Every template error
// the programs show is worded here.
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
