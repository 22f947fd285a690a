#pragma once

#include <atomic>
#include <string>

#include "engine/settings.h"

namespace vellicor {

// The tab that is shown, which decides the document frame, some stage choices
// and where progress goes.
enum class ConversionMode { SingleFile, FilesList, TextBlock, TableToHtml };

// The tag words of the output flavour, written by every stage.
struct TagSet {
  std::string OrderedListTag;
  std::string ListItemTag;
  std::string UnorderedListTag;
  std::string PreformattedTag;
  std::string ParagraphTag;
  std::string LineBreakElement;
  std::string RuleElement;
  std::string LinkOpenWords;
  std::string LinkClose;
  std::string TargetWord;
  // Written after a link's target: empty in HTML 4.0 and XHTML 1.0; in HTML5
  // a rel that keeps the opened page from reaching back to this one.
  std::string TargetRel = {};
  // Put before a "www." address in a link's target: empty in HTML 4.0 and
  // XHTML 1.0, which keep the address as written; "http://" in HTML5, where
  // a link must work (without a scheme a browser takes it for a path).
  std::string WwwScheme = {};
  // HTML5 lets no rule stand inside a paragraph or a preformatted block: the
  // stages that would nest one close the block before it and open it again
  // after it. The two older flavours keep the rule where it falls.
  bool RulesLeaveBlocks = false;
  // The heading tag without its digit ("H1" is the tag and "1"), and the
  // attribute that names a heading for the links of a table of contents.
  std::string HeadingTag = "h";
  std::string IdWord = "id";
};

// The output flavours, by their index in the flavour selector.
inline constexpr int kHtml4Flavour = 0;
inline constexpr int kXhtmlFlavour = 1;
inline constexpr int kHtml5Flavour = 2;

// The HTML 4.0 words (flavour 0), the XHTML 1.0 words (flavour 1) or the
// HTML5 words (flavour 2).
TagSet TagSetForFlavour(int flavour);

// A flag that one thread raises while another runs a conversion and reads it
// at its check points. It reads and assigns like a bool; a copy takes the
// value the flag has at that moment.
class RunFlag {
 public:
  RunFlag(bool value = false) : value_(value) {}
  RunFlag(const RunFlag& other) : value_(other.value_.load()) {}
  RunFlag& operator=(const RunFlag& other) { return *this = static_cast<bool>(other); }
  RunFlag& operator=(bool value) {
    value_.store(value);
    return *this;
  }
  operator bool() const { return value_.load(); }

 private:
  std::atomic<bool> value_;
};

// The flavour that the stored switches select: HTML5 when its switch is on,
// otherwise XHTML 1.0 or HTML 4.0 by the XHTML switch.
int FlavourOfSettings(const Settings& settings);

// Values that live only while the program runs: never written to the settings
// file. The application owns one and passes it to every conversion; the
// Text Block and Table choices are copied in from the window when a
// conversion starts.
// The values of RunContext::TransformToCombo, the Text Block page's
// "Transform To" choice.
inline constexpr int kTransformToParagraphs = 0;
inline constexpr int kTransformToLineBreaks = 1;
inline constexpr int kTransformToUnorderedList = 2;
inline constexpr int kTransformToOrderedList = 3;

struct RunContext {
  ::vellicor::ConversionMode ConversionMode = ::vellicor::ConversionMode::SingleFile;
  bool DeclareCharset = false;
  RunFlag StopRequested;      // Stop Conversion (menu, toolbar, Escape)
  RunFlag ProgressCancelled;  // Cancel of the progress window
  int ProgressStep = 0;
  TagSet Tags = TagSetForFlavour(0);
  int TransformToCombo = kTransformToParagraphs;
  int AutodetectCombo = 1;  // Text Block "Autodetect by": 0 lines, 1 smart, 2 empty rows, 3 tabs
  int SeparatorCombo = 0;   // Table: 0 TAB, 1 ";", 2 "|"
  bool VisibleBorderCheck = true;
  // The language tag of the interface language ("en", "de"), written into
  // the HTML5 document frame and a template's %LANGUAGE%; empty when the
  // language gives none.
  std::string DocumentLanguage;
  // The charset a file job writes the page in when the page declares none
  // and it is not UTF-8 or UTF-16: a legacy source written back in its own
  // code page. Set by the job for each file; empty otherwise.
  std::string UndeclaredCharset;
  // Smart punctuation is written as named entities ("&ldquo;"): the charset
  // the page is written in lacks the curly quotes, dashes or ellipsis. Set by
  // the file jobs for each file; an editor's page stays Unicode.
  bool SmartPunctuationAsEntities = false;
};

// Index 0 selects HTML 4.0 and turns XHTML off, index 1 selects XHTML 1.0 and
// turns it on, index 2 selects HTML5 (XHTML off, HTML5 on); any other index
// changes nothing. Indexes 0 and 1 turn HTML5 off.
void SetOutputFlavour(Settings& settings, RunContext& run, int index);

// What a conversion tells the window while it runs. The engine calls
// SetStatusProgress in Single File mode and SetFileProgress in Files List
// mode, and ProcessPendingEvents at every check point (see CheckPoint): a
// host that runs the conversion on the window's own thread lets the window
// handle its events there; one that runs it on a worker thread has nothing
// to do, as Stop and Cancel reach the run's flags directly.
class ConversionObserver {
 public:
  virtual ~ConversionObserver() = default;
  virtual void SetStatusProgress(int percent) {}
  virtual void SetFileProgress(int percent) {}
  virtual void ProcessPendingEvents() {}
};

// Forwards only the event processing to `inner`, for work whose progress is
// shown another way (by the bytes taken in, or by a later pass).
class EventsOnlyObserver : public ConversionObserver {
 public:
  explicit EventsOnlyObserver(ConversionObserver& inner) : inner_(inner) {}
  void ProcessPendingEvents() override { inner_.ProcessPendingEvents(); }

 private:
  ConversionObserver& inner_;
};

// Everything a stage reads: the settings, the run-time values (whose stop
// flags a stage may raise) and the observer.
struct EngineContext {
  const Settings& settings;
  RunContext& run;
  ConversionObserver& observer;
};

}  // namespace vellicor
