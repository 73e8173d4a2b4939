#pragma once
// The fast reading of a data file's large arrays, in slices on several threads.

#include "core/books/models.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>

#include <memory>
#include <optional>

namespace qj::datafile {

// The records of a document's large arrays (companyBook's vouchers, invoices and tasks,
// personalBook's entries and tasks), read ahead in slices on several threads, and the rest of
// the document parsed as usual with those arrays left empty. An array that is not read ahead
// stays whole in `top`.
struct ReadAhead {
  QJsonObject top;
  std::optional<QList<std::shared_ptr<Voucher>>> vouchers;
  std::optional<QList<std::shared_ptr<Invoice>>> invoices;
  std::optional<QList<std::shared_ptr<TaxTask>>> tasks;
  std::optional<QList<std::shared_ptr<PersonalEntry>>> entries;
  std::optional<QList<std::shared_ptr<TaxTask>>> personalTasks;
};

// None whenever anything is out of the ordinary: bytes that do not parse, a record that does
// not read, duplicate or escaped keys where the arrays are looked for, deep nesting. The plain
// reading then decides, and it meets any failure exactly as it always has. `threads` counts
// the calling thread (0: the machine's cores, at most 4, for a document of a megabyte or more);
// a slice holds about `sliceBytes` of text.
std::optional<ReadAhead> readAhead(const QByteArray& bytes, int threads = 0,
                                   qsizetype sliceBytes = 256 * 1024);

} // namespace qj::datafile
