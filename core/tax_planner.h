#pragma once
// Planner of the company book's filing tasks.

namespace qj {

class AppStore;

class TaxPlanner {
public:
  // Creates the year's tasks and updates the open ones; the number of tasks created.
  static int refresh(AppStore& store, int year);
};

} // namespace qj
