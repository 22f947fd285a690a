#include "jobs/job_result.h"

#include <filesystem>
#include <system_error>

#include "text/paths.h"

namespace vellicor {

std::string CannotReadLine(const Failure& failure) {
  return "Cannot read \"" + failure.path + "\": " + failure.message;
}

std::string CannotWriteLine(std::string_view target, std::string_view reason) {
  return "Cannot write \"" + std::string(target) + "\": " + std::string(reason);
}

std::string NotEnoughMemoryLine(std::string_view source, std::string_view reason) {
  std::string line = "not enough memory to convert \"" + std::string(source) + "\"";
  if (!reason.empty()) line += ": " + std::string(reason);
  return line;
}

bool TargetExists(std::string_view target) {
  std::error_code ignored;
  return !target.empty() &&
         std::filesystem::exists(std::filesystem::symlink_status(PathFromUtf8(target), ignored));
}

bool IsSameFile(std::string_view source, std::string_view target) {
  std::error_code error;
  return std::filesystem::equivalent(PathFromUtf8(source), PathFromUtf8(target), error) && !error;
}

}  // namespace vellicor
