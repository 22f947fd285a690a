#include "engine/held_html.h"

#include <algorithm>

namespace vellicor {

bool HeldHtml::Add(std::string_view html) {
  if (failed_) return false;
  size_ += html.size();
  if (!file_ && memory_.size() + html.size() > in_memory_bytes_) {
    file_.reset(std::tmpfile());
    if (file_ && std::fwrite(memory_.data(), 1, memory_.size(), file_.get()) != memory_.size()) {
      failed_ = true;
      return false;
    }
    if (file_) std::string().swap(memory_);
  }
  if (!file_) {
    memory_ += html;
    return true;
  }
  if (std::fwrite(html.data(), 1, html.size(), file_.get()) != html.size()) failed_ = true;
  return !failed_;
}

bool HeldHtml::HandOn(const std::function<bool(std::string_view)>& take) {
  bool ok = !failed_;
  if (ok && file_) {
    std::rewind(file_.get());
    // Read back in blocks that end between two UTF-8 characters: the
    // character cut off at a block's end goes in front of the next block.
    constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
    std::string block(kBlockBytes + 4, '\0');
    std::size_t carried = 0;
    for (std::size_t left = size_; ok && left > 0;) {
      const std::size_t got =
          std::fread(block.data() + carried, 1, std::min(left, kBlockBytes), file_.get());
      if (got == 0) {
        ok = false;
        break;
      }
      left -= got;
      std::size_t end = carried + got;
      if (left > 0) {
        while (end > 0 && (static_cast<unsigned char>(block[end - 1]) & 0xC0) == 0x80) --end;
        if (end > 0 && static_cast<unsigned char>(block[end - 1]) >= 0xC0) --end;
      }
      ok = take(std::string_view(block.data(), end));
      carried = carried + got - end;
      std::copy(block.begin() + static_cast<std::ptrdiff_t>(end),
                block.begin() + static_cast<std::ptrdiff_t>(end + carried), block.begin());
    }
  } else if (ok && !memory_.empty()) {
    ok = take(memory_);
  }
  file_.reset();
  std::string().swap(memory_);
  size_ = 0;
  failed_ = false;
  return ok;
}

}  // namespace vellicor
