#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "jobs/files_list_job.h"

namespace vellicor {

// How many listed rows are .txt and how many .rtf sources; rows of any other
// name count in neither.
struct SourceCounts {
  std::size_t txt = 0;
  std::size_t rtf = 0;
};

// How a folder scan ended: through the whole tree, or cut short because the
// caller said not to go on.
enum class ScanEnd { Finished, Stopped };

// The rows of the Files List page, in the order they were added, and the
// operations that fill and empty them. The Files List job converts exactly
// these rows, so the window shows this model instead of keeping its own copy.
class FilesList {
 public:
  // The type name shown for a file, given its full path. The desktop program
  // asks the system for its description; no namer leaves the type empty.
  using TypeNamer = std::function<std::string(const std::string& path)>;

  // Asked before each folder of a scan is entered, with the number of .txt
  // and .rtf rows listed so far, so the window can show the count, let
  // events run and end a long scan; false ends it.
  using KeepGoing = std::function<bool(std::size_t sources_listed)>;

  explicit FilesList(TypeNamer type_namer = {});

  // The rows in the order they were added, for the view and for the Files
  // List job, which converts them as they are.
  std::span<const FilesListRow> Rows() const { return rows_; }
  std::size_t Count() const { return rows_.size(); }
  bool Empty() const { return rows_.empty(); }

  // Lists `name` in `folder` (given a trailing separator when it lacks one;
  // an empty folder, meaning the working folder, stays empty). A path listed
  // already is listed again: files chosen in the file dialog are all taken,
  // as the user chose them.
  void Append(std::string_view folder, std::string_view name);

  // Lists each of `paths` that is not listed yet, in order, under its own
  // folder, so files dropped from two folders are each found where they are.
  // A path given twice in one call is listed once. Paths compare exactly, as
  // folder and name joined. Returns how many rows were added.
  std::size_t AddUnlisted(std::span<const std::string> paths);

  // Removes the rows at `indexes`, given in any order; repeated and
  // out-of-range indexes are passed over. The other rows keep their order.
  void Remove(std::span<const std::size_t> indexes);

  // Puts the rows in the order `order` gives: the index of the row that
  // comes first, then of the second, and so on. An order that does not name
  // every row exactly once changes nothing. The Files List job converts the
  // rows in their new order.
  void Reorder(std::span<const std::size_t> order);

  // How many rows are .txt and .rtf sources, judged by their names.
  SourceCounts Counts() const;

  // The status-bar text for the list: `listed_label` followed by " 0" when
  // the list is empty, else by " N (Ttxt/Rrtf)" with the row count and the
  // source counts, e.g. "Listed Files: 4 (3txt/1rtf)".
  std::string Summary(std::string_view listed_label) const;

  // Lists every .txt and .rtf regular file (or link to one) in the tree of
  // `folder`, depth first: in each folder its subfolders come first, each
  // scanned whole, then its own files; both in name order without regard to
  // ASCII letter case, hidden names included. Links to folders are not
  // followed, so a link to a folder above cannot make the walk endless. Rows
  // get the folder as an absolute path with a trailing separator, links in
  // it kept as written. Folders that are missing or cannot be read add
  // nothing. `keep_going` is asked before each folder is entered; when it
  // says no, the scan ends at once and the rows listed so far stay (no
  // `keep_going` walks the whole tree).
  ScanEnd ScanFolder(const std::filesystem::path& folder, const KeepGoing& keep_going);

 private:
  void AppendRow(std::string folder, std::string_view name);

  TypeNamer type_namer_;
  std::vector<FilesListRow> rows_;
};

}  // namespace vellicor
