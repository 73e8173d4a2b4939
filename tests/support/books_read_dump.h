/*
 * Renders everything a BooksRead holds as labelled text, one line per part, so that tests can
 * compare two readings byte for byte and print both when they differ. Lists go through each
 * record's toJson and writeJson at indent 0. A dash marks a part the reading did not give, which
 * keeps it apart from a list that is present but empty.
 */
#pragma once
// Everything a reading of the data file gave, as text: two readings compare equal only when
// they read the same values, stopped at the same step and failed for the same reason.

#include "core/json/json_writer.h"
#include "core/store/reading/read_books.h"

#include <QByteArray>

namespace qj::testing {

// An absent list gives "-". A present list becomes one JSON array, with its records in list order.
template <class T> QByteArray dumpList(const std::optional<QList<std::shared_ptr<T>>>& list) {
  if (!list) {
    return "-";
  }
  OrderedJson arr = OrderedJson::array();
  for (const auto& r : *list) {
    arr.append(r->toJson());
  }
  return writeJson(arr, 0);
}

// Three states in one character: "1" for true, "0" for false, "-" for unset.
inline QByteArray dumpFlag(const std::optional<bool>& v) { return v ? (*v ? "1" : "0") : "-"; }

inline QByteArray dumpRead(const datafile::BooksRead& r) {
  const datafile::CompanyBookRead& cb = r.company;
  // The first line tells success from failure and carries the reason, so two readings that fail
  // for different reasons never dump alike.
  QByteArray out = (r.failure ? "failed: " + r.failure->reason.toUtf8() : "ok") + "\n";
  out += "company " + (cb.company ? writeJson(cb.company->toJson(), 0) : QByteArray("-")) + "\n";
  out += "accounts " + dumpList(cb.accounts) + "\n";
  out += "vouchers " + dumpList(cb.vouchers) + "\n";
  out += "invoices " + dumpList(cb.invoices) + "\n";
  out += "employees " + dumpList(cb.employees) + "\n";
  out += "tasks " + dumpList(cb.tasks) + "\n";
  out += "opening ";
  if (cb.opening) {
    // Each pair is written as key=value plus a trailing space, in the container's iteration order;
    // a balance of 500 on "1001" gives "1001=500 ".
    for (auto it = cb.opening->cbegin(); it != cb.opening->cend(); ++it) {
      out += it.key().toUtf8() + "=" + QByteArray::number(it.value()) + " ";
    }
  } else {
    out += "-";
  }
  out += "\npersonal " + QByteArray(r.personal ? "yes" : "no") + "\n";
  if (r.personal) {
    const datafile::PersonalBookRead& pb = *r.personal;
    out += "person " + (pb.person ? writeJson(pb.person->toJson(), 0) : QByteArray("-")) + "\n";
    out += "entries " + dumpList(pb.entries) + "\n";
    out += "personalTasks " + dumpList(pb.tasks) + "\n";
  }
  out += "session ";
  if (!r.session) {
    out += "-";
  } else if (const std::optional<OaSession>& s = *r.session) {
    out += QStringList{s->username, s->name, s->dept, s->cookie, s->at.toIso(), s->avatarUrl}
               .join('|')
               .toUtf8();
    out += r.cookieInClear ? " (cookie in clear)" : "";
  } else {
    out += "signed out";
  }
  out += "\ndefaultMode " + (r.defaultMode ? enumName(*r.defaultMode).toUtf8() : "-");
  // The four flags run together with no separator; dark true, autoStart unset, trayOnClose false
  // and demo true give "1-01".
  out += "\nflags " + dumpFlag(r.dark) + dumpFlag(r.autoStart) + dumpFlag(r.trayOnClose) +
         dumpFlag(r.demo);
  // An unset outer value gives "-", an unset inner value gives "inferred", and otherwise the flag
  // prints as "1" or "0".
  out += "\nonboarded " +
         (r.onboarded ? (*r.onboarded ? dumpFlag(**r.onboarded) : "inferred") : QByteArray("-")) +
         "\n";
  return out;
}

} // namespace qj::testing
