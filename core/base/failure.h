#pragma once
// What a call that can fail gives back. A call with nothing else to return gives
// std::optional<Failure>: none when it worked. A call that makes something gives Result<T>:
// the thing, or why it could not be made. Both are checked by the caller, never ignored.

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace qj {

// The reason, ready to show: it names the file or step and what the system said.
struct Failure {
  QString reason;
};

// For messages and test output: the reason, or nothing when there was no failure.
inline QString reasonOf(const std::optional<Failure>& failure) {
  return failure ? failure->reason : QString();
}

template <class T> class [[nodiscard]] Result {
public:
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure failure) : v_(std::in_place_index<1>, std::move(failure)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only when ok().
  const T& value() const& { return std::get<0>(v_); }
  T& value() & { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  const T& operator*() const& { return value(); }
  T& operator*() & { return value(); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }

  // Only when not ok().
  const Failure& failure() const { return std::get<1>(v_); }
  // The failure as an optional, for calls that pass it on.
  std::optional<Failure> fault() const {
    return ok() ? std::nullopt : std::optional<Failure>(failure());
  }

private:
  std::variant<T, Failure> v_;
};

} // namespace qj
