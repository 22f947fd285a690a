#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "jobs/job_host.h"

namespace vellicor::testing {

// A JobHost for tests: records every call in order, answers the questions
// from queues the test fills beforehand, and can raise Stop or Cancel (or run
// any action) at the Nth event pump, where a user's click would land. A
// question with an empty queue fails the test and is answered with Cancel.
class FakeJobHost : public JobHost {
 public:
  // Scripted answers, taken from the front.
  std::deque<TargetExistsAnswer> target_answers;
  std::deque<std::optional<std::string>> name_answers;

  // Scripted events: the pump number (counted from 1) at which Stop or Cancel
  // is pressed, and an action run at every pump with its number.
  int stop_at_pump = -1;
  int cancel_at_pump = -1;
  std::function<void(int pump)> on_pump;

  // What happened. `calls` holds one line per call, such as
  // "AskTargetExists /out/a.html batch" or "SetTotalProgress 40".
  std::vector<std::string> calls;
  std::vector<int> status_progress;
  std::vector<int> file_progress;
  std::vector<int> total_progress;
  std::vector<std::string> errors;
  std::vector<std::string> opened;
  int pumps = 0;

  RunContext run;

  RunContext& Context() override { return run; }

  void SetStatusProgress(int percent) override {
    Record("SetStatusProgress " + std::to_string(percent));
    status_progress.push_back(percent);
  }

  void SetFileProgress(int percent) override {
    Record("SetFileProgress " + std::to_string(percent));
    file_progress.push_back(percent);
  }

  void ProcessPendingEvents() override {
    ++pumps;
    Record("ProcessPendingEvents");
    if (pumps == stop_at_pump) run.StopRequested = true;
    if (pumps == cancel_at_pump) run.ProgressCancelled = true;
    if (on_pump) on_pump(pumps);
  }

  TargetExistsAnswer AskTargetExists(std::string_view target_path, bool batch) override {
    Record("AskTargetExists " + std::string(target_path) + (batch ? " batch" : " single"));
    if (target_answers.empty()) {
      ADD_FAILURE() << "unexpected question: " << calls.back();
      return TargetExistsAnswer::Cancel;
    }
    const TargetExistsAnswer answer = target_answers.front();
    target_answers.pop_front();
    return answer;
  }

  std::optional<std::string> AskNewTargetName(std::string_view target_path,
                                              std::string_view bare_name) override {
    Record("AskNewTargetName " + std::string(target_path) + " " + std::string(bare_name));
    if (name_answers.empty()) {
      ADD_FAILURE() << "unexpected question: " << calls.back();
      return std::nullopt;
    }
    std::optional<std::string> answer = name_answers.front();
    name_answers.pop_front();
    return answer;
  }

  void ReportError(std::string_view message) override {
    Record("ReportError " + std::string(message));
    errors.emplace_back(message);
  }

  void SetBatchCaption(int file_number, int file_count) override {
    Record("SetBatchCaption " + std::to_string(file_number) + "/" + std::to_string(file_count));
  }

  void SetSourceLabel(std::string_view source_path) override {
    Record("SetSourceLabel " + std::string(source_path));
  }

  void SetTargetLabel(std::string_view target_path) override {
    Record("SetTargetLabel " + std::string(target_path));
  }

  void SetTotalProgress(int percent) override {
    Record("SetTotalProgress " + std::to_string(percent));
    total_progress.push_back(percent);
  }

  void OpenInBrowser(std::string_view file_path) override {
    Record("OpenInBrowser " + std::string(file_path));
    opened.emplace_back(file_path);
  }

 private:
  void Record(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace vellicor::testing
