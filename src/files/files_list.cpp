#include "files/files_list.h"

#include <algorithm>
#include <system_error>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "files/source_kind.h"
#include "text/ascii.h"
#include "text/paths.h"

namespace vellicor {
namespace {

namespace fs = std::filesystem;

// The size of the file at `path`, following links; 0 when there is no
// regular file there or its size cannot be read.
std::uint64_t SizeOrZero(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(PathFromUtf8(path), error);
  return error ? 0 : size;
}

std::string WithTrailingSeparator(std::string folder) {
  if (folder.empty() || folder.back() != kPathSeparator) folder += kPathSeparator;
  return folder;
}

// The entries of `folder` for which `wanted` holds, as names in the scan's
// order: ASCII letters compared without case, then the plain bytes, so names
// that differ only in case still come in the same order every time. A folder
// that cannot be read has no entries.
template <typename Wanted>
std::vector<fs::path> NamesInScanOrder(const fs::path& folder, Wanted wanted) {
  struct Named {
    std::string key;
    std::string utf8;
    fs::path name;
  };
  std::vector<Named> found;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!wanted(*it)) continue;
    fs::path name = it->path().filename();
    std::string utf8 = PathToUtf8(name);
    found.push_back({AsciiLower(utf8), std::move(utf8), std::move(name)});
  }
  std::sort(found.begin(), found.end(), [](const Named& a, const Named& b) {
    return std::tie(a.key, a.utf8) < std::tie(b.key, b.utf8);
  });
  std::vector<fs::path> names;
  names.reserve(found.size());
  for (Named& named : found) names.push_back(std::move(named.name));
  return names;
}

// Subfolders to walk into; links to folders are left out, since one that
// points above would make the walk endless.
std::vector<fs::path> SubfolderNames(const fs::path& folder) {
  return NamesInScanOrder(folder, [](const fs::directory_entry& entry) {
    std::error_code error;
    return !entry.is_symlink(error) && entry.is_directory(error);
  });
}

// Sources to list: accepted names of regular files, a link to one included.
// Anything else (a pipe, a device, a dangling link) could never be read.
std::vector<fs::path> SourceNames(const fs::path& folder) {
  return NamesInScanOrder(folder, [](const fs::directory_entry& entry) {
    std::error_code error;
    return IsAcceptedSourceName(PathToUtf8(entry.path().filename())) &&
           entry.is_regular_file(error);
  });
}

// `folder` made absolute against the working folder, with "." and ".."
// resolved as text only: links in it stay as the user named them. Empty
// when it cannot be made absolute.
fs::path AbsoluteFolder(const fs::path& folder) {
  std::error_code error;
  const fs::path absolute = fs::absolute(folder, error);
  return error ? fs::path() : absolute.lexically_normal();
}

}  // namespace

FilesList::FilesList(TypeNamer type_namer) : type_namer_(std::move(type_namer)) {}

void FilesList::AppendRow(std::string folder, std::string_view name) {
  FilesListRow row{std::string(name), std::move(folder), 0, {}};
  const std::string path = RowSourcePath(row);
  row.Size = SizeOrZero(path);
  if (type_namer_) row.Type = type_namer_(path);
  rows_.push_back(std::move(row));
}

void FilesList::Append(std::string_view folder, std::string_view name) {
  std::string with_separator(folder);
  if (!folder.empty() && !IsPathSeparator(folder.back())) with_separator += kPathSeparator;
  AppendRow(std::move(with_separator), name);
}

std::size_t FilesList::AddUnlisted(std::span<const std::string> paths) {
  std::unordered_set<std::string> listed;
  for (const FilesListRow& row : rows_) listed.insert(RowSourcePath(row));
  std::size_t added = 0;
  for (const std::string& path : paths) {
    if (!listed.insert(path).second) continue;
    AppendRow(std::string(FolderPart(path)), FileNamePart(path));
    ++added;
  }
  return added;
}

void FilesList::Remove(std::span<const std::size_t> indexes) {
  std::vector<bool> removed(rows_.size(), false);
  for (const std::size_t index : indexes) {
    if (index < removed.size()) removed[index] = true;
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (removed[i]) continue;
    if (kept != i) rows_[kept] = std::move(rows_[i]);
    ++kept;
  }
  rows_.resize(kept);
}

void FilesList::Reorder(std::span<const std::size_t> order) {
  if (order.size() != rows_.size()) return;
  std::vector<bool> named(rows_.size(), false);
  for (const std::size_t index : order) {
    if (index >= named.size() || named[index]) return;
    named[index] = true;
  }
  std::vector<FilesListRow> reordered;
  reordered.reserve(rows_.size());
  for (const std::size_t index : order) reordered.push_back(std::move(rows_[index]));
  rows_ = std::move(reordered);
}

SourceCounts FilesList::Counts() const {
  SourceCounts counts;
  for (const FilesListRow& row : rows_) {
    if (IsTxtSourceName(row.Filename)) {
      ++counts.txt;
    } else if (IsAcceptedSourceName(row.Filename)) {
      ++counts.rtf;
    }
  }
  return counts;
}

std::string FilesList::Summary(std::string_view listed_label) const {
  std::string summary(listed_label);
  if (rows_.empty()) return summary + " 0";
  const SourceCounts counts = Counts();
  summary += " " + std::to_string(rows_.size()) + " (" + std::to_string(counts.txt) + "txt/" +
             std::to_string(counts.rtf) + "rtf)";
  return summary;
}

ScanEnd FilesList::ScanFolder(const fs::path& folder, const KeepGoing& keep_going) {
  // Depth first with an explicit stack instead of recursion, so a very deep
  // tree cannot exhaust the call stack. A frame holds a folder's subfolders
  // and lists the folder's own files once they are all walked.
  struct Frame {
    fs::path folder;
    std::vector<fs::path> subfolders;
    std::size_t next = 0;
  };
  const SourceCounts before = Counts();
  std::size_t sources_listed = before.txt + before.rtf;
  std::vector<Frame> stack;
  auto enter = [&](fs::path path) {
    if (keep_going && !keep_going(sources_listed)) return false;
    std::vector<fs::path> subfolders = SubfolderNames(path);
    stack.push_back({std::move(path), std::move(subfolders), 0});
    return true;
  };
  if (!enter(AbsoluteFolder(folder))) return ScanEnd::Stopped;
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next < top.subfolders.size()) {
      if (!enter(top.folder / top.subfolders[top.next++])) return ScanEnd::Stopped;
      continue;
    }
    const std::string row_folder = WithTrailingSeparator(PathToUtf8(top.folder));
    for (const fs::path& name : SourceNames(top.folder)) {
      AppendRow(row_folder, PathToUtf8(name));
      ++sources_listed;
    }
    stack.pop_back();
  }
  return ScanEnd::Finished;
}

}  // namespace vellicor
