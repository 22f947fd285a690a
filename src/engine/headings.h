#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/forward_finder.h"
#include "engine/progress.h"
#include "engine/run_context.h"
#include "engine/settings.h"

namespace vellicor {

// True when headings are looked for: asked for, or implied by a table of
// contents, which lists them.
bool DetectsHeadings(const Settings& settings);

// One heading of a page: its depth (1 to 6), its id and its text as the page
// shows it (symbols replaced, links made).
struct Heading {
  int level = 1;
  std::string id;
  std::string html;
};

// The headings of one page, in order, and the ids they were given: an id is
// unique within the page, the second heading of the same text gets "-2", the
// third "-3", and so on. Looking an id up is a hash lookup, so thousands of
// headings of one text cost no more than thousands of different ones.
class PageHeadings {
 public:
  // `keep_list`: the headings are kept for a table of contents; otherwise
  // only their ids are.
  explicit PageHeadings(bool keep_list = false) : keep_list_(keep_list) {}

  // Records a heading of `level` showing `html` and returns its id.
  std::string Add(int level, std::string_view html);

  const std::vector<Heading>& List() const { return list_; }

 private:
  std::string UniqueId(std::string base);

  bool keep_list_;
  std::unordered_set<std::string> used_;
  std::unordered_map<std::string, int> next_suffix_;
  std::vector<Heading> list_;
};

// The heading stage, between the links and the rules. A line directly above
// a row of "=" becomes a first-level heading, above a row of "-" a second-
// level one, when the row is at least half as long as the line and the line
// follows an empty line, the start of the text or another such row. A line
// between empty lines (or the text's start and end) that begins with a
// section number ("1", "2.3", "4.1.2", maybe a full stop, then a blank and a
// capital letter or a digit) becomes a heading of the number's depth. See
// IsHeadingText for the lines that never become headings. The underline goes;
// the line end after the heading stays.
std::string DetectHeadings(std::string_view text, const TagSet& tags, PageHeadings& page,
                           CheckPoint check = {});

// The latest place in `text` (the start of a whole line) where it can be cut
// so that DetectHeadings gives the same headings for the two pieces as for
// the whole: one next to an empty line, or between two lines that no rule
// looks beyond. 0 when there is none at or after `floor`; `floor` is then
// moved on to where a search with more text behind has to begin.
std::size_t LatestHeadingCut(std::string_view text, std::size_t& floor);

// The lines of a streamed text that wait for the heading stage. The stage
// looks at the lines around each line, so its input is cut only where
// LatestHeadingCut allows, or, at the end, taken whole.
class HeadingWindow {
 public:
  // Adds `lines` and returns the start of the lines gathered that can go
  // through the heading stage now: all of them when `last`, nothing when no
  // place to cut has come yet. Drop takes it away once it is through.
  std::optional<std::string_view> Add(std::string_view lines, bool last);
  void Drop(std::size_t length) {
    text_.erase(0, length);
    floor_ = 0;
  }

 private:
  std::string text_;
  std::size_t floor_ = 0;  // no place before here in text_ to cut
};

// The id a heading showing `html` is named by: its visible letters and digits
// in lower case (ASCII only), every other run of characters one "-", markup
// left out; "section" when nothing is left, and "section-" in front of one
// that begins with a digit (an id of HTML 4.0 and XHTML begins with a letter).
std::string HeadingIdBase(std::string_view html);

// Finds the heading lines DetectHeadings writes, for the paragraph and line-
// break stages, which copy them as blocks: a line that begins with the
// heading's opening word and ends with its closing word. Calls come with
// positions that only grow.
class HeadingLineFinder {
 public:
  struct Block {
    std::size_t begin;  // the start of the line
    std::size_t end;    // after its CR LF (or the end of the text)
  };

  HeadingLineFinder(std::string_view text, const TagSet& tags);
  void Watch(const CheckPoint& check) { marks_.Watch(check); }
  std::optional<Block> Next(std::size_t from);

 private:
  std::string_view text_;
  const TagSet& tags_;
  std::string mark_;
  ForwardFinder marks_;
};

// The word that heading lines carry (the id attribute), for callers that must
// tell whether a line holds one.
std::string HeadingMark(const TagSet& tags);

// The table of contents: a list of links to the headings, nested by depth,
// in the words of the flavour; empty when there are no headings. Ends
// without a line end.
std::string ContentsList(const std::vector<Heading>& headings, const TagSet& tags);

}  // namespace vellicor
