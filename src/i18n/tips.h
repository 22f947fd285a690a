#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/settings.h"
#include "text/keyed_lines.h"

namespace vellicor {

// The tips file beside the program.
inline constexpr std::string_view kTipsFileName = "tips.tps";

// Fixed messages in the tip box; like the tips file itself they are not
// translated.
inline constexpr std::string_view kTipsFileMissing = "File 'Tips.tps' not Found!";
inline constexpr std::string_view kTipsFileUnreadable = "File \"Tips.tps\" not Found!";
inline constexpr std::string_view kNoTipsInFile = "File 'Tips.tps' holds no tips.";

// The tip section of the tips file, loaded once per run: the lines from the
// one beginning with "000=" to the end of the file.
class TipStore {
 public:
  bool IsFilled() const { return lines_.has_value(); }

  // The number of lines of the section, the "000=" line included.
  std::size_t LineCount() const { return lines_ ? lines_->LineCount() : 0; }

  // The text of the first line of the section that begins with `key` and "=".
  std::optional<std::string_view> Find(std::string_view key) const;

  // Takes the lines of a tips file (CR, LF or CR LF line ends) and keeps the
  // section. A text of at most one line leaves the store empty.
  void Fill(std::string text);

 private:
  std::optional<KeyedLines> lines_;
};

// What the window must do after loading the tips or showing a tip.
struct TipWindowUpdate {
  std::optional<std::string> tip_text;  // new content of the tip box; nothing keeps it
  bool disable_tips = false;            // disable Show Next Tip and the tip box
};

// The tips file for the interface language `language_tag` ("de", "fr-CA"):
// "tips.de.tps" beside tips.tps when that file is there, otherwise the
// English tips.tps.
std::filesystem::path TipsFile(const std::filesystem::path& program_directory,
                               std::string_view language_tag);

// Loads the tips file of `language_tag` (see TipsFile) into an empty store
// (UTF-8 when valid, otherwise Windows-1252). A missing file disables the
// tips; an unreadable one only shows a message, so that the next Show Next
// Tip tries again.
TipWindowUpdate LoadTips(TipStore& store, const std::filesystem::path& program_directory,
                         std::string_view language_tag = {});

// Loads the store when it is empty, then advances `settings.NumberTips` to the
// next number that has a tip (wrapping to 1 before the count of section
// lines) and returns that tip, each "&&&" replaced by CR LF. After one full
// round without a tip it returns kNoTipsInFile instead of searching on.
TipWindowUpdate ShowNextTip(TipStore& store, Settings& settings,
                            const std::filesystem::path& program_directory,
                            std::string_view language_tag = {});

// Shows the tip numbered `settings.NumberTips` once more (after a change of
// language, from the new language's file); the next one when the file has no
// tip of that number.
TipWindowUpdate ShowSameTipAgain(TipStore& store, Settings& settings,
                                 const std::filesystem::path& program_directory,
                                 std::string_view language_tag);

}  // namespace vellicor
