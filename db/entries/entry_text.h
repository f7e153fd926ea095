#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace dalvo {

// A text field of an entry that millions of stored entries leave empty: their
// texts live in the store's text pool and are filled in only on copies. An
// empty text costs one pointer instead of a whole string. It reads as a
// const std::u16string; writes go through assignment, clear() or Mutable().
class TEntryText {
 public:
  TEntryText() = default;
  TEntryText(const std::u16string& text) { Assign(text); }
  TEntryText(std::u16string&& text) { Assign(std::move(text)); }
  TEntryText(const char16_t* text) { Assign(std::u16string(text)); }
  explicit TEntryText(std::u16string_view text) { Assign(std::u16string(text)); }
  TEntryText(const TEntryText& other) { Assign(other.str()); }
  TEntryText(TEntryText&&) noexcept = default;
  ~TEntryText() = default;

  TEntryText& operator=(const TEntryText& other) {
    if (this != &other) Assign(other.str());
    return *this;
  }
  TEntryText& operator=(TEntryText&&) noexcept = default;
  TEntryText& operator=(const std::u16string& text) {
    Assign(text);
    return *this;
  }
  TEntryText& operator=(std::u16string&& text) {
    Assign(std::move(text));
    return *this;
  }
  TEntryText& operator=(const char16_t* text) {
    Assign(std::u16string(text));
    return *this;
  }

  const std::u16string& str() const noexcept { return text_ ? *text_ : Empty(); }
  operator const std::u16string&() const noexcept { return str(); }
  operator std::u16string_view() const noexcept { return str(); }
  // The string itself, made when missing, for callers that fill it in place.
  std::u16string& Mutable() {
    if (!text_) text_ = std::make_unique<std::u16string>();
    return *text_;
  }

  bool empty() const noexcept { return !text_ || text_->empty(); }
  size_t size() const noexcept { return text_ ? text_->size() : 0; }
  size_t length() const noexcept { return size(); }
  const char16_t* data() const noexcept { return str().data(); }
  const char16_t* c_str() const noexcept { return str().c_str(); }
  void clear() noexcept { text_.reset(); }

  friend bool operator==(const TEntryText& a, const TEntryText& b) { return a.str() == b.str(); }
  friend bool operator==(const TEntryText& a, const std::u16string& b) { return a.str() == b; }
  friend bool operator==(const TEntryText& a, const char16_t* b) { return a.str() == b; }
  friend std::u16string operator+(const TEntryText& a, const std::u16string& b) {
    return a.str() + b;
  }
  friend std::u16string operator+(const std::u16string& a, const TEntryText& b) {
    return a + b.str();
  }

 private:
  static const std::u16string& Empty() noexcept {
    static const std::u16string empty;
    return empty;
  }
  // A string already made is kept, also for an empty text, so a copy
  // refilled again and again (the rows of a list) keeps its memory; clear()
  // lets it go.
  void Assign(const std::u16string& text) {
    if (text_) {
      text_->assign(text);
    } else if (!text.empty()) {
      text_ = std::make_unique<std::u16string>(text);
    }
  }
  void Assign(std::u16string&& text) {
    if (text_ && text.empty()) {
      text_->clear();
    } else if (text_) {
      *text_ = std::move(text);
    } else if (!text.empty()) {
      text_ = std::make_unique<std::u16string>(std::move(text));
    }
  }

  std::unique_ptr<std::u16string> text_;
};

}  // namespace dalvo
