#include "engine/rules_tabs.h"

#include <iterator>

#include "engine/forward_finder.h"
#include "text/replace_every.h"

namespace vellicor {
namespace {

// The runs that make a rule, tried one after another in this order.
constexpr std::string_view kRulePatterns[] = {"*****", "-----", "=====", "_____"};

constexpr std::string_view kFiveSpaces = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";

// One rule pass: everything from each run of `pattern` to the CR LF ending its
// line (the CR LF stays) becomes `rule`; a run in the last line takes the rest
// of the text. The search goes on from that CR LF, so each byte is read once.
std::string ReplaceRuns(std::string_view text, std::string_view pattern, std::string_view rule,
                        CheckPoint check) {
  ForwardFinder runs(text, pattern);
  ForwardFinder line_ends(text, "\r\n");
  runs.Watch(check);
  line_ends.Watch(check);
  std::size_t run = runs.Next(0);
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  while (run != std::string_view::npos) {
    if (check.Append(out, text.substr(from, run - from))) return out;
    out += rule;
    from = line_ends.Next(run + pattern.size());
    if (from == std::string_view::npos) {
      from = text.size();
      break;
    }
    run = runs.Next(from);
  }
  check.Append(out, text.substr(from));
  return out;
}

}  // namespace

bool HoldsRuleRun(std::string_view text) {
  for (std::string_view pattern : kRulePatterns) {
    if (ForwardFinder(text, pattern).Next(0) != std::string_view::npos) return true;
  }
  return false;
}

std::string ConvertRules(std::string_view text, const TagSet& tags, CheckPoint check) {
  constexpr int kPasses = static_cast<int>(std::size(kRulePatterns));
  std::string current;
  for (int i = 0; i < kPasses; ++i) {
    const std::string_view pattern = kRulePatterns[i];
    const std::string_view input = i == 0 ? text : std::string_view(current);
    // Most texts hold no run of a given kind: skip the pass and its copy.
    ForwardFinder any_run(input, pattern);
    any_run.Watch(check);
    if (any_run.Next(0) == std::string_view::npos) {
      if (check.Stopping()) return current;
      if (i == 0 && check.Append(current, text)) return current;
      continue;
    }
    current = ReplaceRuns(input, pattern, tags.RuleElement, check.ForPass(input, i, kPasses));
    if (check.Stopping()) return current;
  }
  return current;
}

bool AppendTabsConverted(std::string& out, std::string_view text, CheckPoint& check) {
  return AppendReplacingEvery(
      out, text, "\t", kFiveSpaces,
      [&check](std::string& to, std::string_view stretch) { return check.Append(to, stretch); });
}

std::string ConvertTabs(std::string_view text, CheckPoint check) {
  std::string out;
  out.reserve(text.size());
  AppendTabsConverted(out, text, check);
  return out;
}

}  // namespace vellicor
