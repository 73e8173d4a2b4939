#pragma once
// Starting the program when the user logs in.

#include <functional>
#include <optional>

namespace qj {

class AutoStart {
public:
  virtual ~AutoStart() = default;
  // done(false) only when the change could not even be attempted (the tool did not start, the
  // entry could not be written); it runs after set() has returned.
  virtual void set(bool on, std::function<void(bool ok)> done) = 0;
  // done(nullopt) when the question could not be asked; it runs after query() has returned.
  virtual void query(std::function<void(std::optional<bool> enabled)> done) = 0;
};

} // namespace qj
