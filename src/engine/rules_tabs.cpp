#include "engine/rules_tabs.h"

#include "text/replace_every.h"

namespace vellicor {
namespace {

// The runs that make a rule, tried one after another in this order.
constexpr std::string_view kRulePatterns[] = {"*****", "-----", "=====", "_____"};

constexpr std::string_view kFiveSpaces = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";

// One rule pass: everything from each run of `pattern` to the CR LF ending its
// line (the CR LF stays) becomes `rule`; a run in the last line takes the rest
// of the text. The search goes on from that CR LF, so each byte is read once.
std::string ReplaceRuns(std::string_view text, std::string_view pattern, std::string_view rule) {
  std::size_t run = text.find(pattern);
  if (run == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  while (run != std::string_view::npos) {
    out.append(text, from, run - from);
    out += rule;
    from = text.find("\r\n", run + pattern.size());
    if (from == std::string_view::npos) {
      from = text.size();
      break;
    }
    run = text.find(pattern, from);
  }
  out.append(text, from);
  return out;
}

}  // namespace

std::string ConvertRules(std::string_view text, const TagSet& tags) {
  std::string current(text);
  for (std::string_view pattern : kRulePatterns) {
    // Most texts hold no run of a given kind: skip the pass and its copy.
    if (current.find(pattern) == std::string::npos) continue;
    current = ReplaceRuns(current, pattern, tags.RuleElement);
  }
  return current;
}

void AppendTabsConverted(std::string& out, std::string_view text) {
  AppendReplacingEvery(out, text, "\t", kFiveSpaces);
}

std::string ConvertTabs(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendTabsConverted(out, text);
  return out;
}

}  // namespace vellicor
