#include "engine/held_html.h"

#include <algorithm>
#include <new>

namespace vellicor {

void HeldHtml::Add(std::string_view html) {
  size_ += html.size();
  // The memory store is made once at its full size and kept: growing it
  // step by step copied it each time, and a new one for every stretch held
  // faulted in fresh pages.
  if (memory_.capacity() < in_memory_bytes_ && !file_) memory_.reserve(in_memory_bytes_);
  if (!file_ && !file_refused_ && memory_.size() + html.size() > in_memory_bytes_) MoveToFile();
  if (file_) {
    if (std::fwrite(html.data(), 1, html.size(), file_.get()) == html.size()) {
      file_bytes_ += html.size();
      return;
    }
    // A full disk: what the file holds comes back, and the rest stays in
    // memory, as it would without a temporary file.
    BackToMemory();
  }
  memory_ += html;
}

void HeldHtml::MoveToFile() {
  file_.reset(std::tmpfile());
  if (file_ && std::fwrite(memory_.data(), 1, memory_.size(), file_.get()) == memory_.size()) {
    file_bytes_ = memory_.size();
    memory_.clear();
    return;
  }
  file_.reset();
  file_refused_ = true;
}

void HeldHtml::BackToMemory() {
  std::string back(file_bytes_, '\0');
  std::rewind(file_.get());
  // Bytes written to the file that cannot be read back are lost: the
  // conversion fails as one without the memory for them would.
  if (std::fread(back.data(), 1, back.size(), file_.get()) != back.size()) throw std::bad_alloc();
  file_.reset();
  file_refused_ = true;
  file_bytes_ = 0;
  memory_ = std::move(back);
}

bool HeldHtml::HandOn(const std::function<bool(std::string_view)>& take) {
  bool ok = true;
  if (file_) {
    std::rewind(file_.get());
    // Read back in blocks that end between two UTF-8 characters: the
    // character cut off at a block's end goes in front of the next block.
    constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
    std::string& block = read_block_;
    block.resize(kBlockBytes + 4);
    std::size_t carried = 0;
    for (std::size_t left = file_bytes_; ok && left > 0;) {
      const std::size_t got =
          std::fread(block.data() + carried, 1, std::min(left, kBlockBytes), file_.get());
      if (got == 0) throw std::bad_alloc();  // as in BackToMemory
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
  }
  if (ok && !memory_.empty()) ok = take(memory_);
  file_.reset();
  memory_.clear();
  size_ = file_bytes_ = 0;
  file_refused_ = false;
  return ok;
}

}  // namespace vellicor
