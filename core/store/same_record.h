#pragma once
// Whether a record is still the very same as a copy taken of it earlier: the same values, and
// each text and list still the same shared data as the copy's. The copy holds a reference to
// that data, so any edit of it since would have made the record's own new data; comparing
// where the data lies is then as good as comparing it, and far cheaper.

#include "core/books/models.h"

namespace qj {

bool sameRecord(const Account& copy, const Account& live);
bool sameRecord(const Voucher& copy, const Voucher& live);
bool sameRecord(const Invoice& copy, const Invoice& live);
bool sameRecord(const Employee& copy, const Employee& live);
bool sameRecord(const TaxTask& copy, const TaxTask& live);
bool sameRecord(const PersonalEntry& copy, const PersonalEntry& live);

} // namespace qj
