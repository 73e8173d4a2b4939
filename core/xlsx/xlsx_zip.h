#pragma once

#include "core/base/byte_sink.h"
#include "core/base/failure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace qj {

// CRC-32 as ZIP uses it (reflected polynomial 0xEDB88320). Pass the previous result as `crc`
// to continue over more data.
quint32 zipCrc32(QByteArrayView data, quint32 crc = 0);

// Writes a ZIP archive of stored (uncompressed) entries into one buffer. An entry's data is
// written straight into the buffer after its local header, which is completed in endEntry(),
// so no part is copied on its way into the archive.
class ZipWriter {
public:
  explicit ZipWriter(qsizetype expectedSize = 0);

  // Starts an entry; append its data to sink() and then call endEntry().
  void beginEntry(const QByteArray& utf8Name);
  void endEntry();
  ByteSink& sink() { return m_out; }

  // Convenience for an entry whose data is already at hand.
  void addEntry(const QByteArray& utf8Name, QByteArrayView data);

  // Appends the central directory and returns the archive. Fails when the archive does not
  // fit the 32-bit sizes and 16-bit counts of plain ZIP.
  Result<QByteArray> finish();

private:
  struct Entry {
    QByteArray name;
    quint32 crc = 0;
    quint64 size = 0;
    quint64 offset = 0;
  };
  ByteSink m_out;
  QList<Entry> m_entries;
  qsizetype m_dataStart = -1;
  bool m_tooLarge = false;
};

} // namespace qj
