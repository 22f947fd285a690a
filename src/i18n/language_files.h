#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/settings.h"
#include "i18n/interface_texts.h"
#include "text/expected.h"
#include "text/keyed_lines.h"

namespace vellicor {

// The value of `Settings::Language` that stands for the built-in English texts.
inline constexpr std::string_view kEnglishInternal = "English (internal)";

// The interface language state the application owns: the text table, the
// languages found at start-up and the credit of the loaded translation.
struct Localization {
  InterfaceTexts texts;
  // File names of the valid language files in scan order, and the rows the
  // Options dialog shows for them; both start with "English (internal)".
  std::vector<std::string> language_names{std::string(kEnglishInternal)};
  std::vector<std::string> language_captions{std::string(kEnglishInternal)};
  // From the "name" and "email" keys of the loaded file; empty otherwise.
  // Shown as plain text only; the address opens only through
  // TranslatorLinkTarget (translator_link.h).
  std::string translator_name;
  std::string translator_email;
  // The language tag of the texts shown ("en" for the built-in English, the
  // tag of the loaded file's "cp" language id), empty when it is not known.
  std::string language_tag = "en";
};

// One language file, read and indexed. Values are UTF-8: the file is taken as
// UTF-8 when it is valid UTF-8, otherwise in the ANSI code page of its "cp"
// language id (Windows-1252 when that id is missing or unknown).
class LanguageFile {
 public:
  static Expected<LanguageFile> Read(const std::filesystem::path& path);
  explicit LanguageFile(std::string bytes);

  bool HasLines() const { return lines_.LineCount() > 0; }

  // "program" is "tqv" and "version" begins with "3", both after trimming.
  bool IsValid() const;

  // The trimmed value of `key`, or nothing when no line carries the key.
  std::optional<std::string> Value(std::string_view key) const;

 private:
  KeyedLines lines_;
  bool utf8_ = false;
  int code_page_ = 1252;
};

// The folder of the language files below the program directory.
std::filesystem::path LanguagesDirectory(const std::filesystem::path& program_directory);

// Lists the valid language files of `languages_directory` ("*.lng", sorted by
// name without regard to case) into `localization`'s two lists, after their
// "English (internal)" row. When `installer_language_id` is not empty, a file
// whose "cp" value equals it becomes `settings.Language` (the last such file
// in scan order). True when the folder holds at least one "*.lng" file.
bool ScanLanguages(Localization& localization, Settings& settings,
                   const std::filesystem::path& languages_directory,
                   std::string_view installer_language_id);

// Puts the English texts back, then applies the file named by
// `settings.Language`. A name that is no plain file name, or a file that is
// missing or unreadable, switches `settings.Language` to "English (internal)";
// an invalid file leaves the English texts and keeps the name. True when a
// valid file was loaded. The caller then writes the texts into its windows.
bool LoadLanguage(Localization& localization, Settings& settings,
                  const std::filesystem::path& languages_directory);

// The language tag of the interface language `language` names (a value of
// `Settings::Language`), as LoadLanguage would set it; for the command-line
// converter, which shows no texts.
std::string InterfaceLanguageTag(std::string_view language,
                                 const std::filesystem::path& languages_directory);

}  // namespace vellicor
