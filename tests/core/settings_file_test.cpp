/*
 * Checks how Settings become file text (SettingsFileText), are saved and loaded (SaveSettingsFile,
 * LoadSettingsFile), and where the file is placed (ChooseSettingsFile, LocateSettingsFile,
 * IsWritableFolder). Each test starts from FreshSettings and works inside a ScratchFolder that is
 * removed afterwards. LoadText is the usual way to feed text to the loader. The loader applies a
 * rule to each key: some keys reset their field when absent while others leave it; values are not
 * trimmed; the first of repeated keys wins; numbers are clamped or rejected. A save followed by a
 * load must give back every stored field, replacement entries included.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/run_context.h"
#include "scratch_folder.h"

namespace vellicor {
namespace {

using testing::ScratchFolder;

// Fixed folders in SystemDefaults make the expected text and paths the same on every machine; the
// default TemplateFile becomes /opt/vellicor/Templates/default.html from the second one.
Settings FreshSettings() {
  Settings s;
  SetDefaultSettings(s, SystemDefaults{"/home/user/Documents/", "/opt/vellicor/", 1, '/'});
  return s;
}

// Ends every line with CR LF, the line end the writer uses; an empty list gives empty text.
std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Loads `content` as a settings file into `settings`.
void LoadText(const ScratchFolder& folder, std::string_view content, Settings& settings) {
  // Every load writes the same name, so each call overwrites the file left by the one before in
  // that folder.
  const auto file = folder.Write("tarnwick.ini", content);
  // ASSERT in a void helper returns only from the helper, so the calling test goes on and its own
  // checks then fail as well.
  ASSERT_TRUE(LoadSettingsFile(file, settings));
}

// Only the fields listed here are compared by the round-trip test, so a new stored field must be
// added here to be covered.
void ExpectSameStoredFields(const Settings& a, const Settings& b) {
  EXPECT_EQ(a.XHTML, b.XHTML);
  EXPECT_EQ(a.Language, b.Language);
  EXPECT_EQ(a.Browse, b.Browse);
  EXPECT_EQ(a.NumberTips, b.NumberTips);
  EXPECT_EQ(a.Mode, b.Mode);
  EXPECT_EQ(a.TitleName, b.TitleName);
  EXPECT_EQ(a.Format, b.Format);
  EXPECT_EQ(a.Detect, b.Detect);
  EXPECT_EQ(a.Encoding, b.Encoding);
  EXPECT_EQ(a.Autolink, b.Autolink);
  EXPECT_EQ(a.AddTarget, b.AddTarget);
  EXPECT_EQ(a.AutoOrdered, b.AutoOrdered);
  EXPECT_EQ(a.AutoUnordered, b.AutoUnordered);
  EXPECT_EQ(a.By149, b.By149);
  EXPECT_EQ(a.By42, b.By42);
  EXPECT_EQ(a.By45, b.By45);
  EXPECT_EQ(a.Autoline, b.Autoline);
  EXPECT_EQ(a.Autotabs, b.Autotabs);
  EXPECT_EQ(a.RemInDir, b.RemInDir);
  EXPECT_EQ(a.RemOutDir, b.RemOutDir);
  EXPECT_EQ(a.SetMode, b.SetMode);
  EXPECT_EQ(a.InDirectory, b.InDirectory);
  EXPECT_EQ(a.OutDirectory, b.OutDirectory);
  EXPECT_EQ(a.TemplateFile, b.TemplateFile);
  EXPECT_EQ(a.Template, b.Template);
  EXPECT_EQ(a.AutoCopyToClipboard, b.AutoCopyToClipboard);
  EXPECT_EQ(a.ReplaceSpaceInNames, b.ReplaceSpaceInNames);
  EXPECT_EQ(a.FormatIntoP, b.FormatIntoP);
  EXPECT_EQ(a.Replacements, b.Replacements);
  EXPECT_EQ(a.FontName, b.FontName);
  EXPECT_EQ(a.FontHeight, b.FontHeight);
  EXPECT_EQ(a.FontColor, b.FontColor);
  EXPECT_EQ(a.FontBold, b.FontBold);
  EXPECT_EQ(a.FontItalic, b.FontItalic);
  EXPECT_EQ(a.FontCharset, b.FontCharset);
  EXPECT_EQ(a.HTML5, b.HTML5);
  EXPECT_EQ(a.Preview, b.Preview);
  EXPECT_EQ(a.WindowLeft, b.WindowLeft);
  EXPECT_EQ(a.WindowTop, b.WindowTop);
  EXPECT_EQ(a.WindowWidth, b.WindowWidth);
  EXPECT_EQ(a.WindowHeight, b.WindowHeight);
  EXPECT_EQ(a.WindowMaximized, b.WindowMaximized);
  EXPECT_EQ(a.Headings, b.Headings);
  EXPECT_EQ(a.Contents, b.Contents);
  EXPECT_EQ(a.StyleSheet, b.StyleSheet);
  EXPECT_EQ(a.MaskEmail, b.MaskEmail);
  EXPECT_EQ(a.SmartPunctuation, b.SmartPunctuation);
}

// The whole file is compared byte for byte, so any change to key order, a default value or the
// line end breaks this test. Replacements appear as ReplaceStrNumber followed by Replace1 to
// ReplaceN.
TEST(SettingsFileText, WritesTheFixedLineSequenceWithCrLf) {
  const std::string expected = CrLfLines({
      "[Parameters for Vellicor]",
      "",
      "XHTML=0",
      "Language=English (internal)",
      "Browse=1",
      "NumberTips=1",
      "Mode=2",
      "TitleName=1",
      "Format=0",
      "Detect=1",
      "Encoding=none",
      "Autolink=1",
      "AddTarget=1",
      "AutoOrdered=1",
      "AutoUnordered=1",
      "By149=1",
      "By42=0",
      "By45=0",
      "Autoline=1",
      "Autotabs=1",
      "RemInDir=1",
      "RemOutDir=1",
      "SetMode=1",
      "InDirectory=/home/user/Documents/",
      "OutDirectory=/home/user/Documents/",
      "TemplateFile=/opt/vellicor/Templates/default.html",
      "Template=1",
      "AutoCopyToClipboard=1",
      "ReplaceSpaceInNames=1",
      "FormatIntoP=1",
      "ReplaceStrNumber=6",
      "Replace1=38,&amp;,0",
      "Replace2=60,&lt;,1",
      "Replace3=62,&gt;,1",
      "Replace4=34,&quot;,1",
      "Replace5=169,&copy;,1",
      "Replace6=174,&reg;,1",
      "FontName=Courier New",
      "FontHeight=-13",
      "FontColor=0",
      "FontBold=0",
      "FontItalic=0",
      "FontCharset=1",
      // Our own keys follow the original sequence, which stays as it was.
      "HTML5=0",
      "Preview=0",
  });
  // The Mode line is the tab shown when writing, not Settings.Mode.
  EXPECT_EQ(SettingsFileText(FreshSettings(), 2), expected);
}

// InDirectory is left out when RemInDir is off, OutDirectory when it is empty, and TemplateFile
// when it is empty.
TEST(SettingsFileText, LeavesOutForgottenFoldersAndAnEmptyTemplate) {
  Settings s = FreshSettings();
  s.RemInDir = false;      // not remembered: no InDirectory line
  s.OutDirectory.clear();  // remembered but empty: no OutDirectory line
  s.TemplateFile.clear();
  const std::string text = SettingsFileText(s, 0);
  EXPECT_EQ(text.find("InDirectory="), std::string::npos);
  EXPECT_EQ(text.find("OutDirectory="), std::string::npos);
  EXPECT_EQ(text.find("TemplateFile="), std::string::npos);
  // SetMode directly followed by Template shows that nothing is written in the gap, not even an
  // empty key.
  EXPECT_NE(text.find("\r\nSetMode=1\r\nTemplate=1\r\n"), std::string::npos);
}

// Entry i holds i + 255, so Replace1 is 256 and Replace99 is 99 + 255 = 354. ReplaceStrNumber
// still states the full 120.
TEST(SettingsFileText, CountsEveryReplacementButWritesAtMost99) {
  Settings s = FreshSettings();
  s.Replacements.clear();
  for (int i = 1; i <= 120; ++i) s.Replacements.push_back(std::to_string(i + 255) + ",x,1");
  const std::string text = SettingsFileText(s, 0);
  EXPECT_NE(text.find("\r\nReplaceStrNumber=120\r\nReplace1=256,x,1\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nReplace99=354,x,1\r\nFontName="), std::string::npos);
  EXPECT_EQ(text.find("Replace100="), std::string::npos);
}

TEST(SettingsFileText, KeepsEveryValueOnItsOwnLine) {
  // A line end inside a value (a folder name may hold one on Linux) would
  // start a line of its own that reads as a later key; a zero byte would end
  // the readable file.
  Settings s = FreshSettings();
  // The value is cut at its first line end, so the expected line ends after "Deutsch" and the
  // forged key is never written.
  s.Language = "Deutsch\r\nFontName=Forged";
  // The explicit length of 15 covers the whole text, LF included.
  s.FontName = std::string("Mono\nFontBold=1", 15);
  // The length 12 keeps the zero byte and the "x" after it, which the const char* constructor
  // would drop; the writer cuts the entry at the zero byte.
  s.Replacements = {std::string("38,&amp;,1\0x", 12), "60,&lt;,1"};
  const std::string text = SettingsFileText(s, 0);
  EXPECT_NE(text.find("\r\nLanguage=Deutsch\r\nBrowse=1\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nFontName=Mono\r\nFontHeight="), std::string::npos);
  EXPECT_NE(text.find("\r\nReplace1=38,&amp;,1\r\nReplace2=60,&lt;,1\r\n"), std::string::npos);

  ScratchFolder folder;
  Settings loaded = FreshSettings();
  // Reading the text back shows the cut parts never turned into keys: FontBold keeps its default 0
  // and does not become 1.
  LoadText(folder, text, loaded);
  EXPECT_EQ(loaded.Language, "Deutsch");
  EXPECT_EQ(loaded.FontName, "Mono");
  EXPECT_EQ(loaded.FontBold, 0);
  EXPECT_EQ(loaded.Replacements, (std::vector<std::string>{"38,&amp;,1", "60,&lt;,1"}));
}

// Two records, one with every field changed and one with defaults, go through a real save and load
// in a file.
TEST(SettingsFile, RoundTripKeepsEveryStoredField) {
  ScratchFolder folder;
  // The folders and the template have to exist, because the loader empties a folder or template
  // path that does not exist. The non-ASCII folder name also puts a UTF-8 path through the round
  // trip.
  std::filesystem::create_directories(folder.path() / "in");
  std::filesystem::create_directories(folder.path() / "Ausgabe ünï");
  const auto template_file = folder.Write("page.html", "<p>%MAINTEXT%</p>");

  Settings changed = FreshSettings();
  changed.XHTML = true;
  changed.Language = "Français";
  changed.Browse = false;
  changed.NumberTips = 17;
  changed.Mode = 3;  // written from the active tab below
  changed.TitleName = false;
  changed.Format = 2;
  changed.Detect = 2;
  changed.Encoding = "windows-1251";
  changed.Autolink = false;
  changed.AddTarget = false;
  changed.AutoOrdered = false;
  changed.AutoUnordered = false;
  changed.By149 = false;
  changed.By42 = true;
  changed.By45 = true;
  changed.Autoline = false;
  changed.Autotabs = false;
  changed.InDirectory = (folder.path() / "in").string() + "/";
  changed.OutDirectory = (folder.path() / "Ausgabe ünï").string() + "/";
  changed.TemplateFile = template_file.string();
  changed.AutoCopyToClipboard = false;
  changed.ReplaceSpaceInNames = false;
  changed.FormatIntoP = false;
  changed.Replacements = {"38,&amp;,1", "8364,&euro;,1", "44,&#44;,0"};
  changed.FontName = "DejaVu Sans Mono";
  changed.FontHeight = -16;
  changed.FontColor = 16711680;
  changed.FontBold = 1;
  changed.FontItalic = 1;
  changed.FontCharset = 204;
  changed.HTML5 = true;
  changed.Preview = true;
  changed.WindowLeft = -1200;  // on a screen left of the main one
  changed.WindowTop = 40;
  changed.WindowWidth = 1024;
  changed.WindowHeight = 700;
  changed.WindowMaximized = true;
  changed.Headings = true;
  changed.Contents = true;
  changed.StyleSheet = "../Stile/vellicor ünï.css";
  changed.MaskEmail = true;
  changed.SmartPunctuation = true;

  // The default paths do not exist here and would be emptied on load, so this record borrows the
  // existing ones.
  Settings with_defaults = FreshSettings();
  with_defaults.InDirectory = changed.InDirectory;
  with_defaults.OutDirectory = changed.OutDirectory;
  with_defaults.TemplateFile = changed.TemplateFile;

  // Each record is saved with its own Mode as the active tab, which is how Mode comes back from
  // the file.
  for (const Settings& original : {changed, with_defaults}) {
    const auto file = folder.path() / "tarnwick.ini";
    // The second pass overwrites the file written by the first.
    ASSERT_TRUE(SaveSettingsFile(file, original, original.Mode));
    Settings loaded;  // start from values unlike both records
    loaded.Format = 1;
    loaded.Detect = 0;
    loaded.Replacements = {"1,x,1"};
    loaded.NumberTips = 99;
    loaded.StyleSheet = "left.css";
    ASSERT_TRUE(LoadSettingsFile(file, loaded));
    ExpectSameStoredFields(loaded, original);
  }
}

// A file without the HTML5 and Preview keys turns both off, and with XHTML=1 it gives the XHTML
// flavour. Adding the keys lets HTML5 choose the flavour while XHTML is still read as written.
TEST(LoadSettingsFile, OurOwnKeysLeaveAnOriginalFileAsItReads) {
  // A file in the original format, as the program wrote it before these keys.
  const std::string original =
      CrLfLines({"[Parameters for Vellicor]", "", "XHTML=1", "Format=2", "FontCharset=204"});
  ScratchFolder folder;
  Settings loaded = FreshSettings();
  loaded.HTML5 = loaded.Preview = true;  // an absent key turns them off
  LoadText(folder, original, loaded);
  EXPECT_TRUE(loaded.XHTML);
  EXPECT_FALSE(loaded.HTML5);
  EXPECT_FALSE(loaded.Preview);
  EXPECT_EQ(FlavourOfSettings(loaded), kXhtmlFlavour);
  EXPECT_EQ(loaded.Format, 2);
  EXPECT_EQ(loaded.FontCharset, 204);

  // The same file with our keys: XHTML keeps its meaning, HTML5 decides.
  Settings html5 = FreshSettings();
  // Keys are matched without regard to letter case, so "html5=1" counts as HTML5.
  LoadText(folder, original + "html5=1\r\nPreview=1\r\n", html5);
  EXPECT_TRUE(html5.XHTML);
  EXPECT_TRUE(html5.HTML5);
  EXPECT_TRUE(html5.Preview);
  EXPECT_EQ(FlavourOfSettings(html5), kHtml5Flavour);

  // Values are not trimmed, as for the original switches.
  Settings blank = FreshSettings();
  // A trailing blank and "yes" both read as off, since only exactly "1" turns a switch on.
  LoadText(folder, "HTML5=1 \r\nPreview=yes\r\n", blank);
  EXPECT_FALSE(blank.HTML5);
  EXPECT_FALSE(blank.Preview);

  // Choosing HTML5 writes XHTML=0, so a reader that knows only XHTML falls
  // back to HTML 4.0 rather than to a flavour the user did not choose.
  Settings chosen = FreshSettings();
  RunContext run;
  SetOutputFlavour(chosen, run, kHtml5Flavour);
  const std::string text = SettingsFileText(chosen, 0);
  EXPECT_NE(text.find("\r\nXHTML=0\r\n"), std::string::npos);
  // With no window place known, HTML5 and Preview are the last two lines written.
  EXPECT_TRUE(text.ends_with("\r\nHTML5=1\r\nPreview=0\r\n"));
}

// The window's place has keys of its own after the original ones; it is
// taken only whole, with a size that is not empty.
TEST(LoadSettingsFile, TakesTheWindowPlaceOnlyWhole) {
  const std::string original = CrLfLines({"[Parameters for Vellicor]", "", "XHTML=0"});
  ScratchFolder folder;
  // Only the first set is complete and valid. The others lack WindowHeight, have a width of 0, a
  // value that is not a number, a negative width, or a width beyond int, and each of these drops
  // the whole place.
  const struct {
    const char* lines;
    bool taken;
  } cases[] = {
      {"WindowLeft=10\r\nWindowTop=-20\r\nWindowWidth=800\r\nWindowHeight=600\r\n", true},
      {"WindowLeft=10\r\nWindowTop=20\r\nWindowWidth=800\r\n", false},
      {"WindowLeft=10\r\nWindowTop=20\r\nWindowWidth=0\r\nWindowHeight=600\r\n", false},
      {"WindowLeft=1x\r\nWindowTop=20\r\nWindowWidth=800\r\nWindowHeight=600\r\n", false},
      {"WindowLeft=10\r\nWindowTop=20\r\nWindowWidth=-800\r\nWindowHeight=600\r\n", false},
      {"WindowLeft=10\r\nWindowTop=20\r\nWindowWidth=99999999999\r\nWindowHeight=6\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    Settings loaded = FreshSettings();
    // WindowMaximized=1 comes with every case, so whether it is taken shows that the same
    // all-or-nothing rule covers it.
    LoadText(folder, original + c.lines + "WindowMaximized=1\r\n", loaded);
    // FreshSettings knows no place, so a width above 0 can only have come from the file.
    EXPECT_EQ(loaded.WindowWidth > 0, c.taken);
    EXPECT_EQ(loaded.WindowMaximized, c.taken);
    if (c.taken) {
      EXPECT_EQ(loaded.WindowLeft, 10);
      EXPECT_EQ(loaded.WindowTop, -20);
      EXPECT_EQ(loaded.WindowHeight, 600);
    }
  }
  // No place known: no window keys are written.
  EXPECT_EQ(SettingsFileText(FreshSettings(), 0).find("Window"), std::string::npos);
}

// std::function lets some checks capture the folder paths by reference.
struct KeyRuleCase {
  const char* name;
  std::vector<std::string> lines;
  std::function<void(const Settings&)> check;
};

// Each case loads only its own lines into FreshSettings after the marker values in the loop are
// set, so a check can tell whether a key changed its field, reset it or left it alone.
TEST(LoadSettingsFile, AppliesTheRuleOfEachKey) {
  ScratchFolder folder;
  // docs exists and gone does not, so the folder rule can be seen both keeping and emptying a
  // path.
  std::filesystem::create_directories(folder.path() / "docs");
  const std::string docs = (folder.path() / "docs").string() + "/";
  const std::string missing = (folder.path() / "gone").string() + "/";
  const std::string template_file = folder.Write("t.html", "%MAINTEXT%").string();

  const KeyRuleCase cases[] = {
      {"XHTML exactly 1 is on", {"XHTML=1"}, [](const Settings& s) { EXPECT_TRUE(s.XHTML); }},
      {"values are not trimmed", {"XHTML=1 "}, [](const Settings& s) { EXPECT_FALSE(s.XHTML); }},
      {"keys ignore letter case", {"xhtml=1"}, [](const Settings& s) { EXPECT_TRUE(s.XHTML); }},
      {"no blank before =", {"XHTML =1"}, [](const Settings& s) { EXPECT_FALSE(s.XHTML); }},
      {"the first of repeated keys wins",
       {"Format=2", "Format=0"},
       [](const Settings& s) { EXPECT_EQ(s.Format, 2); }},
      {"a key inside another key's name is no match",
       {"XHTMLX=1"},
       [](const Settings& s) { EXPECT_FALSE(s.XHTML); }},
      {"no Format line means line breaks", {}, [](const Settings& s) { EXPECT_EQ(s.Format, 1); }},
      {"Format 0 and unknown values",
       {"Format=0"},
       [](const Settings& s) { EXPECT_EQ(s.Format, 0); }},
      {"Format other value", {"Format=7"}, [](const Settings& s) { EXPECT_EQ(s.Format, 1); }},
      {"no Detect line means detection 0", {}, [](const Settings& s) { EXPECT_EQ(s.Detect, 0); }},
      {"Detect 2", {"Detect=2"}, [](const Settings& s) { EXPECT_EQ(s.Detect, 2); }},
      {"absent Language becomes empty", {}, [](const Settings& s) { EXPECT_EQ(s.Language, ""); }},
      {"absent Browse is off", {}, [](const Settings& s) { EXPECT_FALSE(s.Browse); }},
      {"TitleName only reacts to 0",
       {"TitleName=no"},
       [](const Settings& s) { EXPECT_TRUE(s.TitleName); }},
      {"TitleName 0", {"TitleName=0"}, [](const Settings& s) { EXPECT_FALSE(s.TitleName); }},
      {"an empty switch leaves the field",
       {"Autolink=", "By42="},
       [](const Settings& s) {
         // An empty value leaves each switch as it was: Autolink stays on and By42 stays off.
         EXPECT_TRUE(s.Autolink);
         EXPECT_FALSE(s.By42);
       }},
      {"a switch other than 1 is off",
       {"Autolink=yes"},
       [](const Settings& s) { EXPECT_FALSE(s.Autolink); }},
      {"Encoding of three characters is ignored",
       {"Encoding=utf"},
       [](const Settings& s) { EXPECT_EQ(s.Encoding, "windows-1252"); }},
      {"Encoding counts characters, not bytes",
       {"Encoding=äöü"},
       [](const Settings& s) { EXPECT_EQ(s.Encoding, "windows-1252"); }},
      {"Encoding none is taken",
       {"Encoding=none"},
       [](const Settings& s) { EXPECT_EQ(s.Encoding, "none"); }},
      {"NumberTips with a letter is ignored",
       {"NumberTips=12a"},
       [](const Settings& s) { EXPECT_EQ(s.NumberTips, 5); }},
      {"NumberTips digits",
       {"NumberTips=12"},
       [](const Settings& s) { EXPECT_EQ(s.NumberTips, 12); }},
      {"a number beyond int stops at its end",
       {"NumberTips=99999999999999999999", "FontHeight=-99999999999999999999"},
       [](const Settings& s) {
         // Digits beyond int clamp: the positive value stops at INT_MAX and the negative one at
         // INT_MIN instead of being rejected.
         EXPECT_EQ(s.NumberTips, INT_MAX);
         EXPECT_EQ(s.FontHeight, INT_MIN);
       }},
      {"FontHeight negative",
       {"FontHeight=-16"},
       [](const Settings& s) { EXPECT_EQ(s.FontHeight, -16); }},
      {"FontHeight stops at the second sign",
       {"FontHeight=1-3"},
       [](const Settings& s) { EXPECT_EQ(s.FontHeight, 1); }},
      {"FontHeight with a letter is ignored",
       {"FontHeight=-1x"},
       [](const Settings& s) { EXPECT_EQ(s.FontHeight, -13); }},
      {"FontColor must be digits",
       {"FontColor=-5"},
       [](const Settings& s) { EXPECT_EQ(s.FontColor, 7); }},
      {"absent FontName, FontBold, FontItalic reset",
       {},
       [](const Settings& s) {
         // With no lines at all, these three are reset: FontName to empty, and FontBold and
         // FontItalic from the marker 1 to 0.
         EXPECT_EQ(s.FontName, "");
         EXPECT_EQ(s.FontBold, 0);
         EXPECT_EQ(s.FontItalic, 0);
       }},
      {"Mode is read while SetMode is on",
       {"SetMode=1", "Mode=2"},
       [](const Settings& s) { EXPECT_EQ(s.Mode, 2); }},
      {"Mode is ignored while SetMode is off",
       {"Mode=2", "SetMode=0"},
       [](const Settings& s) { EXPECT_EQ(s.Mode, 1); }},
      {"an unknown Mode opens the first tab",
       {"Mode=9"},
       [](const Settings& s) { EXPECT_EQ(s.Mode, 0); }},
      {"a missing folder is emptied",
       {"InDirectory=" + missing, "OutDirectory=" + docs},
       [&](const Settings& s) {
         // The InDirectory folder does not exist, so it is emptied; docs exists and is kept as
         // written.
         EXPECT_EQ(s.InDirectory, "");
         EXPECT_EQ(s.OutDirectory, docs);
       }},
      {"a missing template file turns the template off",
       {"Template=1", "TemplateFile=" + missing + "t.html"},
       [](const Settings& s) {
         // A template file that does not exist empties the path and also turns Template off,
         // although Template=1 was read.
         EXPECT_EQ(s.TemplateFile, "");
         EXPECT_FALSE(s.Template);
       }},
      {"an absent template file leaves the switch",
       {"Template=1"},
       [](const Settings& s) {
         // An absent TemplateFile key still empties the default path, while Template keeps the 1
         // that was read.
         EXPECT_EQ(s.TemplateFile, "");
         EXPECT_TRUE(s.Template);
       }},
      {"an existing template file is kept",
       {"TemplateFile=" + template_file, "Template=0"},
       [&](const Settings& s) {
         // The file exists and is kept, while Template=0 turns the switch off on its own.
         EXPECT_EQ(s.TemplateFile, template_file);
         EXPECT_FALSE(s.Template);
       }},
      {"without ReplaceStrNumber the list stays",
       {"Replace1=38,&amp;,1"},
       [](const Settings& s) { EXPECT_EQ(s.Replacements, std::vector<std::string>{"9,x,1"}); }},
      {"a count of 0 still reads the list",
       {"ReplaceStrNumber=0", "Replace1=38,&amp;,0"},
       [](const Settings& s) {
         // A count of 0 does not limit reading: entries are read until the first ReplaceN that is
         // missing.
         EXPECT_EQ(s.Replacements, std::vector<std::string>{"38,&amp;,0"});
       }},
      {"the list ends at the first gap",
       {"ReplaceStrNumber=5", "Replace1=60,&lt;,1", "Replace3=62,&gt;,1"},
       [](const Settings& s) { EXPECT_EQ(s.Replacements, std::vector<std::string>{"60,&lt;,1"}); }},
      {"one trailing semicolon is dropped",
       {"ReplaceStrNumber=2", "Replace1=60,&lt;,1;;", "Replace2=;"},
       [](const Settings& s) {
         // Only one trailing ";" is removed: ";;" becomes ";", and ";" alone becomes an empty
         // entry that is still kept.
         EXPECT_EQ(s.Replacements, (std::vector<std::string>{"60,&lt;,1;", ""}));
       }},
      {"a count with no entries empties the list",
       {"ReplaceStrNumber=3"},
       [](const Settings& s) { EXPECT_TRUE(s.Replacements.empty()); }},
  };
  for (const KeyRuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s = FreshSettings();
    // These markers differ from FreshSettings, so a check can tell a field the load left alone
    // (its marker stays) from one reset by an absent key.
    s.Encoding = "windows-1252";
    s.NumberTips = 5;
    s.FontColor = 7;
    s.FontBold = 1;
    s.FontItalic = 1;
    s.Mode = 1;
    s.Replacements = {"9,x,1"};
    LoadText(folder, CrLfLines(c.lines), s);
    c.check(s);
  }
}

// Lines may end in CR LF, LF or CR, mixed in one file, with or without a line end at the very end,
// and empty lines are skipped.
TEST(LoadSettingsFile, ReadsAnyLineEnds) {
  const std::string_view cases[] = {
      "XHTML=1\r\nFormat=2\r\nLanguage=Deutsch\r\n",  // CR LF
      "XHTML=1\nFormat=2\nLanguage=Deutsch",          // LF, no line end at the end
      "XHTML=1\rFormat=2\rLanguage=Deutsch\r",        // CR
      "XHTML=1\r\n\nFormat=2\r\r\nLanguage=Deutsch",  // mixed, with empty lines
  };
  ScratchFolder folder;
  for (std::string_view content : cases) {
    // PrintToString shows the CR and LF bytes escaped in the trace, so the failing case can be
    // told apart.
    SCOPED_TRACE(::testing::PrintToString(std::string(content)));
    Settings s = FreshSettings();
    LoadText(folder, content, s);
    EXPECT_TRUE(s.XHTML);
    EXPECT_EQ(s.Format, 2);
    EXPECT_EQ(s.Language, "Deutsch");
  }
}

// A UTF-8 byte order mark before the first key is dropped. A file that is not valid UTF-8 is read
// as Windows-1252 and gives the same UTF-8 value.
TEST(LoadSettingsFile, ReadsUtf8AndOlderWindows1252Files) {
  ScratchFolder folder;
  Settings s = FreshSettings();
  LoadText(folder,
           "\xEF\xBB\xBFLanguage=Fran\xC3\xA7"
           "ais\r\n",
           s);  // BOM dropped
  EXPECT_EQ(s.Language, "Français");
  LoadText(folder,
           "Language=Fran\xE7"
           "ais\r\nFontName=Caf\xE9\r\n",
           s);  // not UTF-8
  EXPECT_EQ(s.Language, "Français");
  EXPECT_EQ(s.FontName, "Café");
}

TEST(LoadSettingsFile, BadFilesGiveTheDocumentedValues) {
  ScratchFolder folder;

  // Empty: every absent-key rule applies, the other fields stay.
  Settings s = FreshSettings();
  // Format becomes 1, Detect 0 and Browse off, as their absent-key rules say; Autolink stays on;
  // with no ReplaceStrNumber key, Replacements keeps the default list.
  LoadText(folder, "", s);
  EXPECT_EQ(s.Format, 1);
  EXPECT_EQ(s.Detect, 0);
  EXPECT_FALSE(s.Browse);
  EXPECT_TRUE(s.Autolink);
  EXPECT_EQ(s.Replacements, DefaultReplacements());

  // Truncated in the middle of a replacement: what was written before stays.
  const std::string full = SettingsFileText(FreshSettings(), 0);
  s = FreshSettings();
  // find("Replace3=") + 14 keeps the 9 bytes of "Replace3=" and the first 5 bytes of its value,
  // "62,&g". The cut entry is kept as read, and every key after it, FontName included, counts as
  // absent.
  LoadText(folder, full.substr(0, full.find("Replace3=") + 14), s);
  EXPECT_EQ(s.Replacements, (std::vector<std::string>{"38,&amp;,0", "60,&lt;,1", "62,&g"}));
  EXPECT_EQ(s.FontName, "");

  // Binary: arbitrary bytes, and a zero byte ending the readable text.
  std::string binary;
  // A fixed linear congruential generator gives the same 65536 bytes on each run; the check is
  // only that the load succeeds.
  unsigned state = 12345;
  for (int i = 0; i < 65536; ++i) {
    state = state * 1103515245u + 12345u;
    binary += static_cast<char>(state >> 16);
  }
  s = FreshSettings();
  LoadText(folder, binary, s);
  s = FreshSettings();
  // The 20 bytes are 10 for the Format line, 1 zero byte and 9 for the XHTML line. Nothing after
  // the zero byte is read, so XHTML keeps its default off.
  LoadText(folder, std::string("Format=2\r\n\0XHTML=1\r\n", 20), s);
  EXPECT_EQ(s.Format, 2);
  EXPECT_FALSE(s.XHTML);
}

// ReplaceStrNumber claims 10000 entries, yet loading stops after Replace99 and keeps the first 99
// in order.
TEST(LoadSettingsFile, TenThousandReplaceLinesLoadTheFirst99) {
  std::string content = "ReplaceStrNumber=10000\r\n";
  for (int i = 1; i <= 10000; ++i) {
    content += "Replace" + std::to_string(i) + "=" + std::to_string(i) + ",r,1\r\n";
  }
  ScratchFolder folder;
  Settings s = FreshSettings();
  LoadText(folder, content, s);
  ASSERT_EQ(s.Replacements.size(), 99u);
  EXPECT_EQ(s.Replacements.front(), "1,r,1");
  EXPECT_EQ(s.Replacements.back(), "99,r,1");
}

TEST(LoadSettingsFile, FailsWithoutChangingSettings) {
  ScratchFolder folder;
  std::filesystem::create_directories(folder.path() / "a folder");
  // One byte over kMaxSettingsFileBytes is refused as Invalid before any key takes effect.
  const auto huge = folder.Write("huge.ini", std::string(kMaxSettingsFileBytes + 1, 'x'));
  struct Case {
    std::filesystem::path file;
    Failure::Kind kind;
  } cases[] = {
      {folder.path() / "none.ini", Failure::Kind::NotFound},
      {folder.path() / "a folder", Failure::Kind::Unreadable},
      {huge, Failure::Kind::Invalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    Settings s = FreshSettings();
    const auto result = LoadSettingsFile(c.file, s);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, c.kind);
    EXPECT_EQ(result.error().path, c.file.string());
    // Format stays 0 and Browse stays on, which shows that a failed load applies no absent-key
    // rule at all.
    EXPECT_EQ(s.Format, 0);  // the absent-key rule would have made it 1
    EXPECT_TRUE(s.Browse);
  }
}

// Saving over an existing file leaves exactly SettingsFileText for the same tab. Names shows that
// no other file remains in the folder afterwards.
TEST(SaveSettingsFile, ReplacesTheFileAndLeavesNothingElse) {
  ScratchFolder folder;
  const auto file = folder.Write("tarnwick.ini", "old content");
  Settings s = FreshSettings();
  s.Language = "Deutsch";
  ASSERT_TRUE(SaveSettingsFile(file, s, 1));
  EXPECT_EQ(ScratchFolder::Read(file), SettingsFileText(s, 1));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"tarnwick.ini"});
}

TEST(SaveSettingsFile, CreatesAMissingConfigurationFolder) {
  ScratchFolder folder;
  const auto file = folder.path() / "config" / "vellicor" / "tarnwick.ini";
  // Two folder levels that do not exist are created before the file is written.
  ASSERT_TRUE(SaveSettingsFile(file, FreshSettings(), 0));
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST(SaveSettingsFile, AFailedWriteIsReportedAndKeepsWhatWasThere) {
  ScratchFolder folder;
  const auto blocker = folder.Write("plain-file", "keep me");
  std::filesystem::create_directories(folder.path() / "taken" / "inner");
  // Neither target can become a file. Each save must fail as Unwritable with the target's path,
  // leave the blocking file and the folder's content untouched, and add no stray file.
  const std::filesystem::path cases[] = {
      blocker / "tarnwick.ini",  // the folder is a file: nothing can be created
      folder.path() / "taken",   // a folder stands where the file would go
  };
  for (const auto& target : cases) {
    SCOPED_TRACE(target.string());
    const auto result = SaveSettingsFile(target, FreshSettings(), 0);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, Failure::Kind::Unwritable);
    EXPECT_EQ(result.error().path, target.string());
  }
  EXPECT_EQ(ScratchFolder::Read(blocker), "keep me");
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "taken" / "inner"));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"plain-file", "taken"}));
}

// With a writable program folder, every case here writes beside the program and reads the program
// file first, then the configuration file. With a read-only one, it writes to the configuration
// folder and reads that file first, then the program file. The read path is empty when neither
// file exists.
TEST(SettingsFileLocation, PrefersTheFileWhereSettingsAreWritten) {
  ScratchFolder folder;
  const auto program = folder.path() / "program";
  const auto config = folder.path() / "config";
  std::filesystem::create_directories(program);
  std::filesystem::create_directories(config);
  const auto in_program = program / "tarnwick.ini";
  const auto in_config = config / "tarnwick.ini";
  struct Case {
    const char* name;
    bool writable, program_file, config_file;
    std::filesystem::path read, write;
  } cases[] = {
      {"first run, writable program folder", true, false, false, {}, in_program},
      {"writable, file beside the program", true, true, true, in_program, in_program},
      {"writable, only a configuration file", true, false, true, in_config, in_program},
      {"read-only, first run", false, false, false, {}, in_config},
      {"read-only, only a file beside the program", false, true, false, in_program, in_config},
      // Settings saved in the configuration folder must win over a file that
      // came with a read-only program folder, or no change would ever stick.
      {"read-only, both files", false, true, true, in_config, in_config},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files are removed before each case so earlier cases leave nothing behind; removing a
    // file that is not there just returns false.
    std::filesystem::remove(in_program);
    std::filesystem::remove(in_config);
    // The files are empty, since only whether they exist matters to the choice.
    if (c.program_file) folder.Write("program/tarnwick.ini", "");
    if (c.config_file) folder.Write("config/tarnwick.ini", "");
    const SettingsFileLocation location = ChooseSettingsFile(program, config, c.writable);
    EXPECT_EQ(location.read, c.read);
    EXPECT_EQ(location.write, c.write);
  }
}

TEST(SettingsFileLocation, ProbesWhetherTheProgramFolderIsWritable) {
  ScratchFolder folder;
  const auto blocker = folder.Write("plain-file", "");
  // The probe creates an entry in the folder and removes it again, as the Names check shows. A
  // missing folder or a plain file gives false.
  EXPECT_TRUE(IsWritableFolder(folder.path()));
  EXPECT_FALSE(IsWritableFolder(folder.path() / "missing"));
  EXPECT_FALSE(IsWritableFolder(blocker));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"plain-file"});  // the probe is gone

  const auto config = folder.path() / "config";
  // LocateSettingsFile joins the probe to the choice: a folder that is not writable sends writes
  // to the configuration folder.
  EXPECT_EQ(LocateSettingsFile(folder.path() / "missing", config).write, config / "tarnwick.ini");
  EXPECT_EQ(LocateSettingsFile(folder.path(), config).write, folder.path() / "tarnwick.ini");
}

TEST(SettingsFile, EntriesThatAreEmptyOrEndWithASemicolonComeBackExactly) {
  // The reader takes one ";" off a value and stops at an empty one, so these
  // entries need one ";" more when written; without it "Replace1=" would end
  // the list there and every later entry, the "<" escape included, would be
  // gone after the next start.
  ScratchFolder folder;
  Settings saved = FreshSettings();
  const std::vector<std::string> defaults = saved.Replacements;
  // Each added entry is empty, is ";" alone, or ends in ";", the forms the reader would shorten or
  // stop at. The defaults follow to show nothing after them is lost.
  saved.Replacements = {"", ";", "59,&#59;,1;", "a;;"};
  saved.Replacements.insert(saved.Replacements.end(), defaults.begin(), defaults.end());

  Settings loaded = FreshSettings();
  LoadText(folder, SettingsFileText(saved, 0), loaded);
  Settings again = FreshSettings();
  // A second save and load of what was loaded shows the written form is stable and not just right
  // once.
  LoadText(folder, SettingsFileText(loaded, 0), again);

  EXPECT_EQ(loaded.Replacements, saved.Replacements);
  EXPECT_EQ(again.Replacements, saved.Replacements);
}

TEST(SettingsFile, AReplaceLineOfOneSemicolonNoLongerLosesTheListAfterASave) {
  ScratchFolder folder;
  Settings first = FreshSettings();
  const std::vector<std::string> defaults = first.Replacements;
  // The count says 6, but Replace1 plus six default lines make seven entries, and all of them are
  // read, since the count does not limit the list.
  std::string text = "ReplaceStrNumber=6\r\nReplace1=;\r\n";
  for (std::size_t i = 0; i < defaults.size(); ++i) {
    text += "Replace" + std::to_string(i + 2) + "=" + defaults[i] + "\r\n";
  }
  LoadText(folder, text, first);
  ASSERT_EQ(first.Replacements.size(), defaults.size() + 1);

  Settings second = FreshSettings();
  // The empty first entry has to be written so that it reads back empty rather than ending the
  // list before the defaults.
  LoadText(folder, SettingsFileText(first, 0), second);

  EXPECT_EQ(second.Replacements, first.Replacements);
}

}  // namespace
}  // namespace vellicor
