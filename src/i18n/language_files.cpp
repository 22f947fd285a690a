#include "i18n/language_files.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>

#include "i18n/data_file.h"
#include "i18n/language_ids.h"
#include "text/ascii.h"
#include "text/text_encoding.h"

namespace vellicor {
namespace {

constexpr std::string_view kExtension = ".lng";
constexpr std::string_view kProgramId = "tqv";

// A language name comes from the settings file, which anyone may edit. It is
// joined to the Languages folder, so it must stay a plain file name there: a
// separator, a drive colon or ".." would reach files outside the folder, and
// an absolute path would replace the folder altogether.
bool IsPlainLanguageName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

// File names without regard to letter case, ties in byte order, so that the
// list does not depend on the order the directory reports.
bool NameLess(const std::string& a, const std::string& b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(AsciiLower(a[i]));
    const auto y = static_cast<unsigned char>(AsciiLower(b[i]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

// The names of the "*.lng" entries of `directory` that are not folders, sorted.
std::vector<std::string> ListLanguageFiles(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
       it.increment(error)) {
    std::string name = it->path().filename().string();
    if (!name.ends_with(kExtension)) continue;
    std::error_code type_error;
    if (it->is_directory(type_error)) continue;
    names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), NameLess);
  return names;
}

int ParseLanguageId(std::string_view text) {
  int id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return id;
}

}  // namespace

Expected<LanguageFile> LanguageFile::Read(const std::filesystem::path& path) {
  auto bytes = ReadDataFile(path);
  if (!bytes) return Unexpected<Failure>{bytes.error()};
  return LanguageFile(std::move(*bytes));
}

LanguageFile::LanguageFile(std::string bytes) {
  // A byte-order mark says UTF-8 but would also hide the key of the first line.
  if (bytes.starts_with(kUtf8Bom)) bytes.erase(0, kUtf8Bom.size());
  utf8_ = IsValidUtf8(bytes);
  lines_ = KeyedLines(std::move(bytes));
  if (!utf8_) {
    // Keys and line ends are ASCII in every ANSI code page (no trail byte of
    // a double-byte code page is CR, LF or "="), so the raw lines are indexed
    // and only the values taken are decoded.
    if (const auto cp = lines_.Find("cp")) {
      code_page_ = AnsiCodePageOfLanguageId(ParseLanguageId(TrimControlAndBlank(*cp)));
    }
  }
}

std::optional<std::string> LanguageFile::Value(std::string_view key) const {
  const auto raw = lines_.Find(key);
  if (!raw) return std::nullopt;
  const std::string_view trimmed = TrimControlAndBlank(*raw);
  if (utf8_) return std::string(trimmed);
  return DecodeAnsiText(trimmed, code_page_);
}

bool LanguageFile::IsValid() const {
  const auto program = Value("program");
  const auto version = Value("version");
  return program && *program == kProgramId && version && version->starts_with('3');
}

std::filesystem::path LanguagesDirectory(const std::filesystem::path& program_directory) {
  return program_directory / "Languages";
}

bool ScanLanguages(Localization& localization, Settings& settings,
                   const std::filesystem::path& languages_directory,
                   std::string_view installer_language_id) {
  localization.language_names.assign(1, std::string(kEnglishInternal));
  localization.language_captions.assign(1, std::string(kEnglishInternal));
  const bool automatic_choice = !installer_language_id.empty();

  std::error_code error;
  if (!std::filesystem::is_directory(languages_directory, error)) return false;
  const std::vector<std::string> files = ListLanguageFiles(languages_directory);

  for (const std::string& file_name : files) {
    std::string name = file_name.substr(0, file_name.size() - kExtension.size());
    if (!IsPlainLanguageName(name)) continue;  // could never be loaded again
    const auto file = LanguageFile::Read(languages_directory / file_name);
    if (!file || !file->HasLines() || !file->IsValid()) continue;

    localization.language_names.push_back(name);
    if (automatic_choice) {
      if (const auto cp = file->Value("cp"); cp && *cp == installer_language_id) {
        settings.Language = name;
      }
    }
    std::string caption = std::move(name);
    if (const auto lang = file->Value("lang")) caption += " - " + *lang;
    localization.language_captions.push_back(std::move(caption));
  }
  return !files.empty();
}

bool LoadLanguage(Localization& localization, Settings& settings,
                  const std::filesystem::path& languages_directory) {
  ResetInterfaceTexts(localization.texts);
  localization.translator_name.clear();
  localization.translator_email.clear();
  localization.language_tag = "en";
  if (settings.Language == kEnglishInternal) return false;

  if (!IsPlainLanguageName(settings.Language)) {
    settings.Language = kEnglishInternal;
    return false;
  }
  const auto file =
      LanguageFile::Read(languages_directory / (settings.Language + std::string(kExtension)));
  if (!file) {
    settings.Language = kEnglishInternal;
    return false;
  }
  if (!file->HasLines() || !file->IsValid()) return false;

  localization.translator_name = file->Value("name").value_or("");
  localization.translator_email = file->Value("email").value_or("");
  localization.language_tag =
      LanguageTagOfLanguageId(ParseLanguageId(file->Value("cp").value_or("")));
  for (int number = 1; number <= kLastTextNumber; ++number) {
    auto text = file->Value(TextKey(number));
    if (text && !text->empty()) localization.texts.Set(number, std::move(*text));
  }
  return true;
}

std::string InterfaceLanguageTag(std::string_view language,
                                 const std::filesystem::path& languages_directory) {
  Localization localization;
  Settings settings;
  settings.Language = language;
  LoadLanguage(localization, settings, languages_directory);
  return localization.language_tag;
}

}  // namespace vellicor
