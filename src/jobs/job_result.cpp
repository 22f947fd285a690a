/*
 * Words the failure lines of the file jobs in the host's language and answers two questions about
 * paths on disk that a job asks before it writes a target.
 */
#include "jobs/job_result.h"

#include <filesystem>
#include <system_error>

#include "text/paths.h"
#include "text/text_file.h"

namespace vellicor {

std::string ReasonText(std::string_view reason, const InterfaceTexts& texts) {
  // The system's messages are compared as the system words them, so this
  // holds in whatever language the C library speaks.
  static constexpr struct {
    std::errc code;
    Text text;
  } kSystemReasons[] = {
      {std::errc::no_such_file_or_directory, Text::kNoSuchFile},
      {std::errc::permission_denied, Text::kPermissionDenied},
      {std::errc::is_a_directory, Text::kIsDirectory},
      {std::errc::no_space_on_device, Text::kNoSpace},
      {std::errc::read_only_file_system, Text::kReadOnlyFileSystem},
      {std::errc::io_error, Text::kInputOutputError},
  };
  // The reader's own reason is checked first; it is not a system message, so the loop below would
  // never match it.
  if (reason == kNotRegularFile) return texts[Text::kNotRegularFile];
  for (const auto& known : kSystemReasons) {
    // Each system message is built afresh with the generic category and compared whole; the first
    // equal entry wins, and a reason matching none falls through unchanged.
    if (reason == std::make_error_code(known.code).message()) return texts[known.text];
  }
  return std::string(reason);
}

std::string CannotReadLine(const Failure& failure, const InterfaceTexts& texts) {
  return FormatMessage(texts[Text::kCannotRead], failure.path) + " " +
         ReasonText(failure.message, texts);
}

std::string CannotWriteLine(std::string_view target, std::string_view reason,
                            const InterfaceTexts& texts) {
  return FormatMessage(texts[Text::kCannotWrite], target) + " " + ReasonText(reason, texts);
}

std::string NotEnoughMemoryLine(std::string_view source, std::string_view reason,
                                const InterfaceTexts& texts) {
  std::string line = FormatMessage(texts[Text::kNotEnoughMemory], source);
  // An empty reason, as after std::bad_alloc, gives just the line with no trailing colon.
  if (!reason.empty()) line += ": " + std::string(reason);
  return line;
}

bool TargetExists(std::string_view target) {
  std::error_code ignored;
  // symlink_status does not follow a link, so a dangling link counts as present; an error yields a
  // status exists() reads as absent, so an unreadable path counts as no target.
  return !target.empty() &&
         std::filesystem::exists(std::filesystem::symlink_status(PathFromUtf8(target), ignored));
}

bool IsSameFile(std::string_view source, std::string_view target) {
  std::error_code error;
  // With an error_code, equivalent reports false on failure, and error is also checked, so a
  // missing or unreadable path is never taken as the source.
  return std::filesystem::equivalent(PathFromUtf8(source), PathFromUtf8(target), error) && !error;
}

}  // namespace vellicor
