#pragma once
// The plain reading of a data file: the document parsed whole by QJsonDocument, then both
// books read from it step by step. The fast reading must give exactly what this gives.

#include "core/base/failure.h"
#include "core/books/models.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

namespace qj::datafile {

struct ReadAhead;

// The company book as read from a document, step by step: on a failure the fields read before
// it are set and the rest are not.
struct [[nodiscard]] CompanyBookRead {
  std::optional<Company> company;
  std::optional<QList<std::shared_ptr<Account>>> accounts;
  std::optional<QList<std::shared_ptr<Voucher>>> vouchers;
  std::optional<QList<std::shared_ptr<Invoice>>> invoices;
  std::optional<QList<std::shared_ptr<Employee>>> employees;
  std::optional<QList<std::shared_ptr<TaxTask>>> tasks;
  std::optional<QMap<QString, qint64>> opening;
  std::optional<Failure> failure; // the first one; none when the whole book was read
};

struct [[nodiscard]] PersonalBookRead {
  std::optional<PersonalProfile> person;
  std::optional<QList<std::shared_ptr<PersonalEntry>>> entries;
  std::optional<QList<std::shared_ptr<TaxTask>>> tasks;
  std::optional<Failure> failure;
};

// The top-level object of a data file's bytes.
Result<QJsonObject> parseTop(const QByteArray& bytes);
// Reads the company book (the `companyBook` object, or the top level itself in the older
// layout), stopping at the first failure. With `ahead` (whose `top` is the one given), the
// arrays read ahead are taken from there, moved out.
CompanyBookRead readCompanyBook(const QJsonObject& top, ReadAhead* ahead = nullptr);
// Whether the top level holds a personal book (a `personalBook` that is not null).
bool hasPersonalBook(const QJsonObject& top);
PersonalBookRead readPersonalBook(const QJsonObject& top, ReadAhead* ahead = nullptr);

} // namespace qj::datafile
