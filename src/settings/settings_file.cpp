#include "settings/settings_file.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <random>
#include <string_view>
#include <system_error>

#include "settings/line_file.h"
#include "text/ascii.h"
#include "text/keyed_lines.h"
#include "text/line_ends.h"
#include "text/text_file.h"

namespace vellicor {
namespace {

// The keys whose rule is "a non-empty value sets the field: exactly 1 turns it
// on, anything else off; an absent or empty key leaves it alone".
struct SwitchKey {
  const char* key;
  bool Settings::*field;
};
constexpr SwitchKey kSwitchKeys[] = {
    {"AutoCopyToClipboard", &Settings::AutoCopyToClipboard},
    {"ReplaceSpaceInNames", &Settings::ReplaceSpaceInNames},
    {"FormatIntoP", &Settings::FormatIntoP},
    {"Template", &Settings::Template},
    {"Autolink", &Settings::Autolink},
    {"AddTarget", &Settings::AddTarget},
    {"AutoOrdered", &Settings::AutoOrdered},
    {"AutoUnordered", &Settings::AutoUnordered},
    {"By149", &Settings::By149},
    {"By42", &Settings::By42},
    {"By45", &Settings::By45},
    {"Autoline", &Settings::Autoline},
    {"Autotabs", &Settings::Autotabs},
    {"RemInDir", &Settings::RemInDir},
    {"RemOutDir", &Settings::RemOutDir},
    {"SetMode", &Settings::SetMode},
};

// The Options dialog keeps at most 99 replacements, and only that many are
// read or written.
constexpr int kMaxReplacements = 99;

bool AllDigits(std::string_view v) {
  return !v.empty() && std::all_of(v.begin(), v.end(), IsAsciiDigit);
}

// An optional sign, then the leading run of digits; anything else ends the
// number, no digits give 0. Values beyond the range of int stop at its ends
// instead of overflowing.
int SettingsNumber(std::string_view v) {
  std::size_t i = 0;
  bool negative = false;
  if (i < v.size() && (v[i] == '-' || v[i] == '+')) negative = v[i++] == '-';
  constexpr long long kMagnitudeLimit = static_cast<long long>(INT_MAX) + 1;
  long long magnitude = 0;
  for (; i < v.size() && IsAsciiDigit(v[i]); ++i) {
    magnitude = std::min(magnitude * 10 + (v[i] - '0'), kMagnitudeLimit);
  }
  if (negative) return static_cast<int>(-magnitude);
  return static_cast<int>(std::min<long long>(magnitude, INT_MAX));
}

// A whole number with an optional leading "-", such as a window's position
// on a screen left of or above the main one.
bool IsSignedNumber(std::string_view v) {
  if (v.starts_with('-')) v.remove_prefix(1);
  return AllDigits(v) && v.size() <= 9;
}

// The window's place is taken only when all four numbers are there and the
// size is not empty; anything else keeps "none known".
void ReadWindowPlace(const KeyedLines& keys, Settings& settings) {
  const std::string_view left = keys.Value("WindowLeft");
  const std::string_view top = keys.Value("WindowTop");
  const std::string_view width = keys.Value("WindowWidth");
  const std::string_view height = keys.Value("WindowHeight");
  if (!IsSignedNumber(left) || !IsSignedNumber(top) || !AllDigits(width) || !AllDigits(height) ||
      width.size() > 9 || height.size() > 9) {
    return;
  }
  const int w = SettingsNumber(width);
  const int h = SettingsNumber(height);
  if (w <= 0 || h <= 0) return;
  settings.WindowLeft = SettingsNumber(left);
  settings.WindowTop = SettingsNumber(top);
  settings.WindowWidth = w;
  settings.WindowHeight = h;
  settings.WindowMaximized = keys.Value("WindowMaximized") == "1";
}

std::size_t CharacterCount(std::string_view utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

bool IsExistingFolder(std::string_view path) {
  std::error_code ec;
  return std::filesystem::is_directory(PathFromUtf8(path), ec);
}

bool IsExistingFile(std::string_view path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(PathFromUtf8(path), ec);
}

// A folder value is kept only while it names an existing folder.
std::string ExistingFolderOrEmpty(std::string_view value) {
  if (!value.empty() && !IsExistingFolder(value)) return {};
  return std::string(value);
}

void ReadReplacements(const KeyedLines& keys, Settings& settings) {
  settings.Replacements.clear();
  for (int number = 1; number <= kMaxReplacements; ++number) {
    std::string_view entry = keys.Value("Replace" + std::to_string(number));
    if (entry.empty()) break;
    if (entry.ends_with(';')) entry.remove_suffix(1);
    settings.Replacements.emplace_back(entry);
  }
}

void ApplyKeys(const KeyedLines& keys, Settings& settings) {
  settings.XHTML = keys.Value("XHTML") == "1";
  if (const auto v = keys.Value("NumberTips"); AllDigits(v))
    settings.NumberTips = SettingsNumber(v);
  settings.Language = keys.Value("Language");
  settings.Browse = keys.Value("Browse") == "1";
  if (keys.Value("TitleName") == "0") settings.TitleName = false;
  const auto format = keys.Value("Format");
  settings.Format = format == "0"   ? kFormatParagraphs
                    : format == "2" ? kFormatPreformatted
                                    : kFormatLineBreaks;
  for (const SwitchKey& s : kSwitchKeys) {
    const auto v = keys.Value(s.key);
    if (!v.empty()) settings.*s.field = v == "1";
  }
  const auto detect = keys.Value("Detect");
  settings.Detect = detect == "2"   ? kDetectTabs
                    : detect == "1" ? kDetectEmptyRows
                                    : kDetectEveryLine;
  if (const auto v = keys.Value("Encoding"); CharacterCount(v) > 3) settings.Encoding = v;
  // The tab to reopen is read only when reopening is on; SetMode has been
  // applied above.
  if (settings.SetMode) {
    const auto mode = keys.Value("Mode");
    settings.Mode = mode == "3" ? 3 : mode == "2" ? 2 : mode == "1" ? 1 : 0;
  }
  settings.InDirectory = ExistingFolderOrEmpty(keys.Value("InDirectory"));
  settings.OutDirectory = ExistingFolderOrEmpty(keys.Value("OutDirectory"));
  // After the Template switch: a missing template file turns it off whatever
  // the Template line says.
  settings.TemplateFile = keys.Value("TemplateFile");
  if (!settings.TemplateFile.empty() && !IsExistingFile(settings.TemplateFile)) {
    settings.TemplateFile.clear();
    settings.Template = false;
  }
  // Any non-empty count starts the list; the count itself is not trusted,
  // the list ends at the first missing entry.
  if (!keys.Value("ReplaceStrNumber").empty()) ReadReplacements(keys, settings);
  settings.FontName = keys.Value("FontName");
  if (const auto v = keys.Value("FontHeight");
      !v.empty() &&
      std::all_of(v.begin(), v.end(), [](char c) { return IsAsciiDigit(c) || c == '-'; })) {
    settings.FontHeight = SettingsNumber(v);
  }
  if (const auto v = keys.Value("FontColor"); AllDigits(v)) settings.FontColor = SettingsNumber(v);
  settings.FontBold = keys.Value("FontBold") == "1" ? 1 : 0;
  settings.FontItalic = keys.Value("FontItalic") == "1" ? 1 : 0;
  if (const auto v = keys.Value("FontCharset"); AllDigits(v))
    settings.FontCharset = SettingsNumber(v);
  // Keys of our own, unknown to the original readers, which pass over them.
  settings.HTML5 = keys.Value("HTML5") == "1";
  settings.Preview = keys.Value("Preview") == "1";
  ReadWindowPlace(keys, settings);
  settings.Headings = keys.Value("Headings") == "1";
  settings.Contents = keys.Value("Contents") == "1";
  settings.StyleSheet = keys.Value("StyleSheet");
  settings.MaskEmail = keys.Value("MaskEmail") == "1";
  settings.SmartPunctuation = keys.Value("SmartPunctuation") == "1";
}

// A value up to its first CR, LF or zero byte: the file is read line by line
// and stops at a zero byte, so anything after one of those would end up in
// another line or be lost, and could pose as another key.
std::string_view SingleLine(std::string_view value) {
  return value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3)));
}

void AddLine(std::string& out, std::string_view line) {
  out += line;
  out += kCrLf;
}

void AddValue(std::string& out, std::string_view key, std::string_view value) {
  out += key;
  out += '=';
  AddLine(out, SingleLine(value));
}

// A replacement entry as its line holds it. The reader takes one ";" off the
// end of a value and ends the list at an empty value, so an entry that is
// empty or ends with ";" gets one ";" more: it then reads back exactly and
// cannot end the list early, taking every later entry with it.
void AddReplacement(std::string& out, std::size_t number, std::string_view entry) {
  const std::string_view line = SingleLine(entry);
  const bool needs_mark = line.empty() || line.ends_with(';');
  AddValue(out, "Replace" + std::to_string(number), std::string(line) + (needs_mark ? ";" : ""));
}

void AddSwitch(std::string& out, std::string_view key, bool on) {
  AddValue(out, key, on ? "1" : "0");
}

void AddNumber(std::string& out, std::string_view key, long long number) {
  AddValue(out, key, std::to_string(number));
}

// A name beside `target` that no other file has, for the probe of
// IsWritableFolder: the target's name, a random part and ".tmp".
std::filesystem::path TemporaryPathBeside(const std::filesystem::path& target) {
  std::random_device random;
  std::uniform_int_distribution<unsigned long long> any;
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", any(random));
  std::filesystem::path temporary = target;
  temporary += suffix;
  return temporary;
}

}  // namespace

bool IsWritableFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return false;
  const std::filesystem::path probe = TemporaryPathBeside(folder / kSettingsFileName);
  bool created = false;
  {
    std::ofstream out(probe, std::ios::binary);
    created = static_cast<bool>(out);
  }
  if (created) std::filesystem::remove(probe, ec);
  return created;
}

SettingsFileLocation ChooseSettingsFile(const std::filesystem::path& program_dir,
                                        const std::filesystem::path& config_dir,
                                        bool program_dir_writable) {
  const std::filesystem::path beside_program = program_dir / kSettingsFileName;
  const std::filesystem::path in_config = config_dir / kSettingsFileName;
  SettingsFileLocation location;
  location.write = program_dir_writable ? beside_program : in_config;
  const std::filesystem::path& other = program_dir_writable ? in_config : beside_program;
  std::error_code ec;
  if (std::filesystem::exists(location.write, ec)) {
    location.read = location.write;
  } else if (std::filesystem::exists(other, ec)) {
    location.read = other;
  }
  return location;
}

SettingsFileLocation LocateSettingsFile(const std::filesystem::path& program_dir,
                                        const std::filesystem::path& config_dir) {
  return ChooseSettingsFile(program_dir, config_dir, IsWritableFolder(program_dir));
}

Expected<Done> LoadSettingsFile(const std::filesystem::path& file, Settings& settings) {
  Expected<std::string> text = ReadLineFile(file, kMaxSettingsFileBytes);
  if (!text) return Unexpected<Failure>{text.error()};
  ApplyKeys(KeyedLines(std::move(*text)), settings);
  return Done{};
}

void LoadSettingsText(std::string_view bytes, Settings& settings) {
  ApplyKeys(KeyedLines(DecodeLineFile(bytes)), settings);
}

std::string SettingsFileText(const Settings& s, int active_tab) {
  std::string out;
  out.reserve(2048);
  AddLine(out, "[Parameters for Vellicor]");
  AddLine(out, "");
  AddSwitch(out, "XHTML", s.XHTML);
  AddValue(out, "Language", s.Language);
  AddSwitch(out, "Browse", s.Browse);
  AddNumber(out, "NumberTips", s.NumberTips);
  AddNumber(out, "Mode", active_tab);
  AddSwitch(out, "TitleName", s.TitleName);
  AddNumber(out, "Format", s.Format);
  AddNumber(out, "Detect", s.Detect);
  AddValue(out, "Encoding", s.Encoding);
  AddSwitch(out, "Autolink", s.Autolink);
  AddSwitch(out, "AddTarget", s.AddTarget);
  AddSwitch(out, "AutoOrdered", s.AutoOrdered);
  AddSwitch(out, "AutoUnordered", s.AutoUnordered);
  AddSwitch(out, "By149", s.By149);
  AddSwitch(out, "By42", s.By42);
  AddSwitch(out, "By45", s.By45);
  AddSwitch(out, "Autoline", s.Autoline);
  AddSwitch(out, "Autotabs", s.Autotabs);
  AddSwitch(out, "RemInDir", s.RemInDir);
  AddSwitch(out, "RemOutDir", s.RemOutDir);
  AddSwitch(out, "SetMode", s.SetMode);
  if (s.RemInDir && !s.InDirectory.empty()) AddValue(out, "InDirectory", s.InDirectory);
  if (s.RemOutDir && !s.OutDirectory.empty()) AddValue(out, "OutDirectory", s.OutDirectory);
  if (!s.TemplateFile.empty()) AddValue(out, "TemplateFile", s.TemplateFile);
  AddSwitch(out, "Template", s.Template);
  AddSwitch(out, "AutoCopyToClipboard", s.AutoCopyToClipboard);
  AddSwitch(out, "ReplaceSpaceInNames", s.ReplaceSpaceInNames);
  AddSwitch(out, "FormatIntoP", s.FormatIntoP);
  // The count is the whole list, even beyond the 99 entries written.
  AddNumber(out, "ReplaceStrNumber", static_cast<long long>(s.Replacements.size()));
  const std::size_t written = std::min<std::size_t>(s.Replacements.size(), kMaxReplacements);
  for (std::size_t i = 0; i < written; ++i) {
    AddReplacement(out, i + 1, s.Replacements[i]);
  }
  AddValue(out, "FontName", s.FontName);
  AddNumber(out, "FontHeight", s.FontHeight);
  AddNumber(out, "FontColor", s.FontColor);
  AddNumber(out, "FontBold", s.FontBold);
  AddNumber(out, "FontItalic", s.FontItalic);
  AddNumber(out, "FontCharset", s.FontCharset);
  // Our own keys come last, so the lines of the original format stay as they
  // were, in their order.
  AddSwitch(out, "HTML5", s.HTML5);
  AddSwitch(out, "Preview", s.Preview);
  if (s.WindowWidth > 0 && s.WindowHeight > 0) {
    AddNumber(out, "WindowLeft", s.WindowLeft);
    AddNumber(out, "WindowTop", s.WindowTop);
    AddNumber(out, "WindowWidth", s.WindowWidth);
    AddNumber(out, "WindowHeight", s.WindowHeight);
    AddSwitch(out, "WindowMaximized", s.WindowMaximized);
  }
  // The opt-in additions are written only when on, so the file of a user
  // who never turned one on stays as it was; a missing key reads as off.
  if (s.Headings) AddSwitch(out, "Headings", true);
  if (s.Contents) AddSwitch(out, "Contents", true);
  if (!s.StyleSheet.empty()) AddValue(out, "StyleSheet", s.StyleSheet);
  if (s.MaskEmail) AddSwitch(out, "MaskEmail", true);
  if (s.SmartPunctuation) AddSwitch(out, "SmartPunctuation", true);
  return out;
}

Expected<Done> SaveSettingsFile(const std::filesystem::path& file, const Settings& settings,
                                int active_tab) {
  const std::filesystem::path folder = file.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return Fail(Failure::Kind::Unwritable, file.string(), ec.message());
  }
  return WriteFileAtomically(file, SettingsFileText(settings, active_tab));
}

}  // namespace vellicor
