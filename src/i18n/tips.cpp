#include "i18n/tips.h"

#include <system_error>
#include <utility>

#include "i18n/data_file.h"
#include "i18n/interface_texts.h"
#include "text/replace_every.h"
#include "text/text_encoding.h"

namespace vellicor {
namespace {

constexpr std::string_view kSectionStart = "000=";

std::string DecodeTipsFile(std::string bytes) {
  const std::string_view text = WithoutUtf8Bom(bytes);
  if (IsValidUtf8(text)) return std::string(text);
  return DecodeWindows1252(text);
}

std::string ExpandLineBreaks(std::string_view tip) {
  return ReplacingEvery(tip, "&&&", "\r\n");
}

// The counter after `number` in a section of `line_count` lines: one more,
// or 1 when that reaches the line count. A counter below 1 (a hand-edited
// settings file) also restarts at 1, so that the "000=" line is never shown.
int NextTipNumber(int number, std::size_t line_count) {
  const long long next = static_cast<long long>(number) + 1;
  if (next < 1 || next >= static_cast<long long>(line_count)) return 1;
  return static_cast<int>(next);
}

}  // namespace

std::optional<std::string_view> TipStore::Find(std::string_view key) const {
  if (!lines_) return std::nullopt;
  return lines_->Find(key);
}

void TipStore::Fill(std::string text) {
  KeyedLines lines(std::move(text));
  if (lines.LineCount() <= 1) return;
  // Lines before the "000=" line are a title or comments; without such a
  // line only the last line stays.
  std::size_t first = 0;
  while (first + 1 < lines.LineCount() && !lines.Line(first).starts_with(kSectionStart)) ++first;
  lines.DropFirstLines(first);
  lines_ = std::move(lines);
}

std::filesystem::path TipsFile(const std::filesystem::path& program_directory,
                               std::string_view language_tag) {
  const std::string_view language = language_tag.substr(0, language_tag.find('-'));
  if (!language.empty() && language != "en" &&
      language.find_first_of("./\\") == std::string_view::npos) {
    std::filesystem::path own = program_directory / ("tips." + std::string(language) + ".tps");
    std::error_code ignored;
    if (std::filesystem::is_regular_file(own, ignored)) return own;
  }
  return program_directory / kTipsFileName;
}

TipWindowUpdate LoadTips(TipStore& store, const std::filesystem::path& program_directory,
                         std::string_view language_tag) {
  if (store.IsFilled()) return {};
  auto bytes = ReadDataFile(TipsFile(program_directory, language_tag));
  if (!bytes) {
    if (bytes.error().kind == Failure::Kind::NotFound) {
      return {std::string(kTipsFileMissing), true};
    }
    return {std::string(kTipsFileUnreadable), false};
  }
  store.Fill(DecodeTipsFile(std::move(*bytes)));
  return {};
}

TipWindowUpdate ShowNextTip(TipStore& store, Settings& settings,
                            const std::filesystem::path& program_directory,
                            std::string_view language_tag) {
  if (!store.IsFilled()) {
    TipWindowUpdate loaded = LoadTips(store, program_directory, language_tag);
    if (!store.IsFilled()) return loaded;
  }
  // Every number from 1 to LineCount() - 1 is visited once within LineCount()
  // steps, whatever the counter was; a file without tips ends here instead of
  // looping for ever.
  const std::size_t line_count = store.LineCount();
  for (std::size_t step = 0; step < line_count; ++step) {
    settings.NumberTips = NextTipNumber(settings.NumberTips, line_count);
    const auto tip = store.Find(TextKey(settings.NumberTips));
    if (tip && !tip->empty()) return {ExpandLineBreaks(*tip), false};
  }
  return {std::string(kNoTipsInFile), false};
}

TipWindowUpdate ShowSameTipAgain(TipStore& store, Settings& settings,
                                 const std::filesystem::path& program_directory,
                                 std::string_view language_tag) {
  // The counter goes up before the lookup; one step back shows the same
  // number (a counter of 1 goes to 0, which restarts at 1).
  settings.NumberTips -= 1;
  return ShowNextTip(store, settings, program_directory, language_tag);
}

}  // namespace vellicor
