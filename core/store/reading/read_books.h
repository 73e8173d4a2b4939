#pragma once
// The one door to reading a data file. Whatever reads one (boot, restore, a test, a bench)
// comes through here: the large arrays are read ahead in slices on several threads when that
// takes (read_ahead.cpp), else the plain reading decides (plain_reader.cpp), and both meet the
// same reading steps, so a file reads to the same books and fails the same way either way.

#include "core/base/failure.h"
#include "core/books/enums.h"
#include "core/books/session.h"
#include "core/store/reading/plain_reader.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace qj::datafile {

// What a document holds, as read, in the reading's order: the company book, the personal book,
// the login, the book opened at start, the flags, the first-run answer. Each value read before
// the first failure is set; those after it are not.
struct [[nodiscard]] BooksRead {
  CompanyBookRead company;
  std::optional<PersonalBookRead> personal; // when the document holds a personal book
  // Read: the login, its cookie as stored (the store opens it), or none when signed out.
  std::optional<std::optional<OaSession>> session;
  bool cookieInClear = false; // with the session: its cookie kept in clear
  std::optional<BookMode> defaultMode;
  std::optional<bool> dark, autoStart, trayOnClose, demo;
  // Read: the stored answer, or none in a file from before the first-run dialog (then anyone
  // with records has been using the books).
  std::optional<std::optional<bool>> onboarded;
  std::optional<Failure> failure; // the first one; none when the whole document was read
};

// Both books alone (a restore takes nothing else), or also the login and the settings.
enum class ReadParts { books, everything };

// `threads` and `sliceBytes` are the read-ahead's (0: its own choice).
BooksRead readBooks(const QByteArray& bytes, ReadParts parts = ReadParts::everything,
                    int threads = 0, qsizetype sliceBytes = 256 * 1024);
// The plain reading alone: the reference the fast one is held to.
BooksRead readBooksPlainly(const QByteArray& bytes, ReadParts parts = ReadParts::everything);

// The largest data or backup file that is read. The benchmark book (100,000 vouchers, 20,000
// invoices, 10,000 entries) writes about 65 MB, so this leaves room for a book more than ten
// times that; a larger file is no book of ours, and reading it would take a few times its size
// in memory.
inline constexpr qint64 kMaxDataFileBytes = qint64(1) << 30;

// A regular file's bytes, at most kMaxDataFileBytes of them, or why they could not be had.
Result<QByteArray> readFile(const QString& path);
// The data file at start: mapped rather than read, and a large one into a heap made ready for
// it; a file that cannot be opened or read fails as such, and so does anything that is not a
// regular file of at most kMaxDataFileBytes (a pipe, a link to a device), unread.
BooksRead readDataFile(const QString& path);

} // namespace qj::datafile
