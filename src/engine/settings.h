#pragma once

#include <string>
#include <vector>

namespace vellicor {

// The values that the defaults take from the running system. The desktop
// program fills them from the platform; tests and the command-line converter
// pass their own.
struct SystemDefaults {
  std::string documents_folder;   // with a trailing separator
  std::string program_directory;  // folder of the executable, with a trailing separator
  int font_charset = 1;           // character set of the system font; 1 when unknown
  char separator = '/';           // the platform's path separator
};

// The user's choices. Field names are the settings-file keys, so the reader,
// the writer and the Options dialog all speak of the same names.
//
// A replacement entry is one string "code,replacement,mark": code is the
// Windows-1252 code of the symbol (1..255) or, from 256 up, a Unicode code
// point; mark "1" makes it active.
// The values of Settings::Format, the "Format" choice, as the settings file
// stores them.
inline constexpr int kFormatParagraphs = 0;
inline constexpr int kFormatLineBreaks = 1;
inline constexpr int kFormatPreformatted = 2;

// The values of Settings::Detect, the "Autodetect by" choice: a paragraph
// ends at every line end, at empty rows, or at a TAB.
inline constexpr int kDetectEveryLine = 0;
inline constexpr int kDetectEmptyRows = 1;
inline constexpr int kDetectTabs = 2;

struct Settings {
  bool XHTML = false;
  std::string Language = "English (internal)";
  bool Browse = true;
  int NumberTips = 1;
  int Mode = 0;
  bool TitleName = true;
  int Format = kFormatParagraphs;
  int Detect = kDetectEmptyRows;
  std::string Encoding = "none";
  bool Autolink = true;
  bool AddTarget = true;
  bool AutoOrdered = true;
  bool AutoUnordered = true;
  bool By149 = true;
  bool By42 = false;
  bool By45 = false;
  bool Autoline = true;
  bool Autotabs = true;
  bool RemInDir = true;
  bool RemOutDir = true;
  bool SetMode = true;
  std::string InDirectory;
  std::string OutDirectory;
  std::string TemplateFile;
  bool Template = true;
  bool AutoCopyToClipboard = true;
  bool ReplaceSpaceInNames = true;
  bool FormatIntoP = true;
  std::vector<std::string> Replacements;
  std::string FontName = "Courier New";
  int FontHeight = -13;
  int FontColor = 0;
  int FontBold = 0;
  int FontItalic = 0;
  int FontCharset = 1;
  // Keys added after the original file format, which its readers ignore:
  // HTML5 output (XHTML then stays off), and the live preview pane of the
  // Text Block and Table To HTML pages.
  bool HTML5 = false;
  bool Preview = false;
  // The main window's place and size (in the window system's logical
  // pixels) and whether it was maximised, as it was closed. A width or height
  // of 0 means none is known: the window opens at its own size.
  int WindowLeft = 0;
  int WindowTop = 0;
  int WindowWidth = 0;
  int WindowHeight = 0;
  bool WindowMaximized = false;
  // Opt-in additions to the conversion, all off by default so a page made
  // with the older settings keeps its bytes: headings found in the text
  // (underlined lines, numbered section lines), a table of contents linking
  // to them, a stylesheet linked from the page's head (a path or address as
  // the user wrote it; empty for none), e-mail addresses written as
  // character references, and curly quotes, dashes and ellipses.
  bool Headings = false;
  bool Contents = false;
  std::string StyleSheet;
  bool MaskEmail = false;
  bool SmartPunctuation = false;
};

// The six replacements a new installation starts with, in their order.
std::vector<std::string> DefaultReplacements();

// Fills every persisted field with its default. The folders and the font
// character set come from `system`.
void SetDefaultSettings(Settings& settings, const SystemDefaults& system);

}  // namespace vellicor
