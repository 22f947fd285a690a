// The language and tips readers: the first byte says which; every value and
// tip they give is valid UTF-8, and showing tips always ends.

#include "fuzz_check.h"
#include "i18n/language_files.h"
#include "i18n/tips.h"
#include "text/text_encoding.h"

using namespace vellicor;

namespace {

// A fixed set of keys is looked up; only keys the file actually holds are checked for valid UTF-8.
// IsValid is called only so it runs on every input, and its result is ignored.
void LanguageFileHolds(std::string_view bytes) {
  const LanguageFile file{std::string(bytes)};
  for (const char* key : {"program", "version", "cp", "name", "email", "lng", "1", "101", "130"}) {
    if (const std::optional<std::string> value = file.Value(key)) {
      fuzz::Check(IsValidUtf8(*value), "language values are valid UTF-8");
    }
  }
  (void)file.IsValid();
}

void TipsFileHolds(std::string_view bytes) {
  TipStore store;
  // Bytes that are not valid UTF-8 are decoded as Windows-1252 first, so the store is always
  // filled with UTF-8.
  store.Fill(IsValidUtf8(bytes) ? std::string(bytes) : DecodeWindows1252(bytes));
  Settings settings;
  SetDefaultSettings(settings, SystemDefaults{"/nonexistent/", "/nonexistent/", 1, '/'});
  // Three tips in a row, so that moving on to the next tip is exercised.
  for (int shown = 0; shown < 3; ++shown) {
    const TipWindowUpdate update = ShowNextTip(store, settings, "/nonexistent");
    if (update.tip_text) fuzz::Check(IsValidUtf8(*update.tip_text), "tips are valid UTF-8");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = fuzz::AsText(data, size);
  // An even first byte tests language files and an odd one tests tips; an empty input gives 0 and
  // therefore the language path.
  if (fuzz::TakeByte(input) % 2 == 0) {
    LanguageFileHolds(input);
  } else {
    TipsFileHolds(input);
  }
  return 0;
}
