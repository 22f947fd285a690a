#include "jobs/target_policy.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "text/new_file.h"
#include "text/text_file.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBackupSuffix = ".backup";

// How often a fresh backup name is tried when the previous one is taken.
constexpr int kBackupNameAttempts = 16;

// A copy of `from` that can be removed: the copy of a write-protected file
// is made writable, since Windows refuses to delete a read-only file.
std::error_code RemovableCopy(const fs::path& from, const fs::path& to) {
  std::error_code error;
  if (!fs::copy_file(from, to, fs::copy_options::none, error)) return error;
  fs::permissions(to, fs::perms::owner_write, fs::perm_options::add, error);
  if (error) {
    std::error_code ignored;
    fs::remove(to, ignored);
  }
  return error;
}

// A second link keeps the earlier data without copying it: the atomic write
// of the new content replaces the target's directory entry, not its data.
// Where the file system has no links, the data is copied; so is a
// write-protected file, whose second link would share its protection.
std::error_code LinkOrCopy(const fs::path& from, const fs::path& to) {
  std::error_code error;
  if (IsWriteProtected(fs::status(from, error))) return RemovableCopy(from, to);
  fs::create_hard_link(from, to, error);
  if (!error) return {};
  if (error == std::errc::file_exists) return error;
  return RemovableCopy(from, to);
}

// The file that writing `target` replaces: the file a symbolic link points
// to, which is where its earlier content lies and where it goes back.
fs::path ReplacedFile(std::string_view target) {
  Expected<fs::path> resolved = ResolveWriteTarget(PathFromUtf8(target));
  return resolved ? *resolved : PathFromUtf8(target);
}

}  // namespace

bool AskTargetExists(JobHost& host, std::string& target_path, TargetPolicy& policy,
                     char separator) {
  const TargetExistsAnswer answer = host.AskTargetExists(target_path, policy.batch);
  switch (answer) {
    case TargetExistsAnswer::Overwrite:
      return false;
    case TargetExistsAnswer::Skip:
      // A Single File run offers no Skip; a host that answers it anyway is
      // taken as cancelling, the nearest answer that run has.
      if (!policy.batch) policy.cancelAll = true;
      return policy.batch;
    case TargetExistsAnswer::Rename:
      if (!AskNewTargetName(host, target_path, separator)) policy.cancelAll = true;
      return false;
    case TargetExistsAnswer::OverwriteAll:
      if (policy.batch) policy.overwriteAll = true;
      return false;
    case TargetExistsAnswer::SkipAll:
      if (!policy.batch) {
        policy.cancelAll = true;
        return false;
      }
      policy.skipAll = true;
      return true;
    case TargetExistsAnswer::Cancel:
      policy.cancelAll = true;
      return false;
  }
  policy.cancelAll = true;
  return false;
}

bool AskNewTargetName(JobHost& host, std::string& target_path, char separator) {
  const std::string_view path = target_path;
  const std::string_view folder = FolderPart(path, separator);
  const std::string_view file_name = FileNamePart(path, separator);
  const std::string_view extension = Extension(file_name);
  const std::string_view bare_name = file_name.substr(0, file_name.size() - extension.size());
  std::optional<std::string> name = host.AskNewTargetName(path, bare_name);
  if (!name) return false;
  target_path = std::string(folder) + *name + std::string(extension);
  return true;
}

Expected<std::string> KeepEarlierContent(std::string_view target) {
  const fs::path target_path = ReplacedFile(target);
  std::random_device seed;
  std::mt19937_64 random(seed());
  std::error_code error;
  for (int attempt = 0; attempt < kBackupNameAttempts; ++attempt) {
    const fs::path backup = HiddenPathBeside(target_path, kBackupSuffix, random);
    error = LinkOrCopy(target_path, backup);
    if (!error) return PathToUtf8(backup);
    if (error != std::errc::file_exists) break;
  }
  return Fail(Failure::Kind::Unwritable, std::string(target), error.message());
}

std::vector<std::string> DeleteWrittenOutputs(const std::vector<WrittenOutput>& written) {
  std::vector<std::string> failures;
  for (auto it = written.rbegin(); it != written.rend(); ++it) {
    std::error_code error;
    const fs::path replaced = ReplacedFile(it->target);
    if (it->backup.empty()) {
      fs::remove(replaced, error);
      continue;
    }
    error = MoveReplacing(PathFromUtf8(it->backup), replaced);
    if (error) {
      failures.push_back("Cannot restore \"" + it->target + "\": " + error.message() +
                         "; its earlier content is kept in \"" + it->backup + "\"");
    }
  }
  return failures;
}

void DropBackups(const std::vector<WrittenOutput>& written) {
  for (const WrittenOutput& output : written) {
    if (output.backup.empty()) continue;
    std::error_code ignored;
    fs::remove(PathFromUtf8(output.backup), ignored);
  }
}

}  // namespace vellicor
