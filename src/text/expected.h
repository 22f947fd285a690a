#pragma once

#include <string>
#include <utility>
#include <variant>

namespace vellicor {

// What went wrong at an edge of the program (a file, a settings file, a
// language file): the kind, the path and the system's own message.
struct Failure {
  enum class Kind { NotFound, Unreadable, Unwritable, Invalid, Cancelled };
  Kind kind = Kind::Invalid;
  std::string path;
  std::string message;
};

template <typename E>
struct Unexpected {
  E error;
};

inline Unexpected<Failure> Fail(Failure::Kind kind, std::string path, std::string message) {
  return {Failure{kind, std::move(path), std::move(message)}};
}

// A value or the reason there is none (C++23's std::expected, trimmed to what
// we use).
template <typename T, typename E = Failure>
class [[nodiscard]] Expected {
 public:
  Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Expected(Unexpected<E> failure) : state_(std::in_place_index<1>, std::move(failure.error)) {}

  bool has_value() const { return state_.index() == 0; }
  explicit operator bool() const { return has_value(); }
  T& value() { return std::get<0>(state_); }
  const T& value() const { return std::get<0>(state_); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  const E& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, E> state_;
};

// For operations that return nothing but may fail.
struct Done {};

}  // namespace vellicor
