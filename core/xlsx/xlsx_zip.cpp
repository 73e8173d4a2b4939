#include "core/xlsx/xlsx_zip.h"

#include <QtEndian>

#include <array>

namespace qj {

namespace {

// The standard byte table first, then seven tables derived from it that let the loop take
// eight bytes per step ("slicing by 8"); the result is the same as byte by byte, about four
// times faster, which matters for sheets of tens of megabytes.
using CrcTables = std::array<std::array<quint32, 256>, 8>;

CrcTables makeCrcTables() {
  CrcTables t{};
  for (quint32 n = 0; n < 256; ++n) {
    quint32 c = n;
    for (int k = 0; k < 8; ++k)
      c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[0][n] = c;
  }
  for (size_t k = 1; k < t.size(); ++k)
    for (quint32 n = 0; n < 256; ++n)
      t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
  return t;
}

const CrcTables& crcTables() {
  static const CrcTables tables = makeCrcTables(); // built on first use, kept for the run
  return tables;
}

constexpr quint32 kLocalSig = 0x04034b50;
constexpr quint32 kCentralSig = 0x02014b50;
constexpr quint32 kEndSig = 0x06054b50;
constexpr quint16 kVersion = 20;
constexpr quint16 kUtf8Names = 0x0800;
constexpr qsizetype kLocalHeaderSize = 30;
constexpr qsizetype kCentralHeaderSize = 46;
constexpr qsizetype kEndSize = 22;
constexpr quint64 kMax32 = 0xFFFFFFFFu;
constexpr qsizetype kMaxEntries = 0xFFFF;

inline char* le16(char* p, quint16 v) {
  p[0] = char(v & 0xFF);
  p[1] = char(v >> 8);
  return p + 2;
}

inline char* le32(char* p, quint32 v) {
  for (int i = 0; i < 4; ++i)
    p[i] = char((v >> (8 * i)) & 0xFF);
  return p + 4;
}

} // namespace

quint32 zipCrc32(QByteArrayView data, quint32 crc) {
  const CrcTables& t = crcTables();
  quint32 c = ~crc;
  const auto* p = reinterpret_cast<const uchar*>(data.data());
  qsizetype n = data.size();
  for (; n >= 8; n -= 8, p += 8) {
    const quint32 lo = qFromLittleEndian<quint32>(p) ^ c;
    const quint32 hi = qFromLittleEndian<quint32>(p + 4);
    c = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
        t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
  }
  for (; n > 0; --n, ++p)
    c = t[0][(c ^ *p) & 0xFF] ^ (c >> 8);
  return ~c;
}

ZipWriter::ZipWriter(qsizetype expectedSize) : m_out(expectedSize) {}

void ZipWriter::beginEntry(const QByteArray& utf8Name) {
  Q_ASSERT(m_dataStart < 0);
  Entry e;
  e.name = utf8Name;
  e.offset = quint64(m_out.size());
  m_entries.append(e);
  // Header fields that depend on the data are filled in by endEntry().
  char* p = m_out.room(kLocalHeaderSize);
  std::memset(p, 0, kLocalHeaderSize);
  m_out.advance(kLocalHeaderSize);
  m_out.put(utf8Name);
  m_dataStart = m_out.size();
}

void ZipWriter::endEntry() {
  Q_ASSERT(m_dataStart >= 0);
  Entry& e = m_entries.last();
  const qsizetype len = m_out.size() - m_dataStart;
  e.size = quint64(len);
  e.crc = zipCrc32(QByteArrayView(m_out.data() + m_dataStart, len));
  if (e.size > kMax32 || e.offset > kMax32 || e.name.size() > 0xFFFF)
    m_tooLarge = true;

  char* p = m_out.data() + qsizetype(e.offset);
  p = le32(p, kLocalSig);
  p = le16(p, kVersion);
  p = le16(p, kUtf8Names);
  p = le16(p, 0); // stored
  p = le16(p, 0); // time
  p = le16(p, 0); // date
  p = le32(p, e.crc);
  p = le32(p, quint32(e.size));
  p = le32(p, quint32(e.size));
  p = le16(p, quint16(e.name.size()));
  le16(p, 0); // extra field
  m_dataStart = -1;
}

void ZipWriter::addEntry(const QByteArray& utf8Name, QByteArrayView data) {
  beginEntry(utf8Name);
  m_out.put(data);
  endEntry();
}

Result<QByteArray> ZipWriter::finish() {
  Q_ASSERT(m_dataStart < 0);
  const quint64 dirOffset = quint64(m_out.size());
  for (const Entry& e : std::as_const(m_entries)) {
    char* p = m_out.room(kCentralHeaderSize);
    p = le32(p, kCentralSig);
    p = le16(p, kVersion); // made by
    p = le16(p, kVersion); // needed
    p = le16(p, kUtf8Names);
    p = le16(p, 0); // stored
    p = le16(p, 0); // time
    p = le16(p, 0); // date
    p = le32(p, e.crc);
    p = le32(p, quint32(e.size));
    p = le32(p, quint32(e.size));
    p = le16(p, quint16(e.name.size()));
    p = le16(p, 0); // extra field
    p = le16(p, 0); // comment
    p = le16(p, 0); // disk number start
    p = le16(p, 0); // internal attributes
    p = le32(p, 0); // external attributes
    le32(p, quint32(e.offset));
    m_out.advance(kCentralHeaderSize);
    m_out.put(e.name);
  }
  const quint64 dirSize = quint64(m_out.size()) - dirOffset;
  if (m_tooLarge || dirOffset > kMax32 || dirSize > kMax32 || m_entries.size() > kMaxEntries) {
    m_out.take();
    m_entries.clear();
    return Failure{
        QStringLiteral("工作簿过大，超出 ZIP 格式的上限（单个文件 4 GB、65535 个部件）")};
  }
  const auto count = quint16(m_entries.size());
  char* p = m_out.room(kEndSize);
  p = le32(p, kEndSig);
  p = le16(p, 0); // this disk
  p = le16(p, 0); // disk with the directory
  p = le16(p, count);
  p = le16(p, count);
  p = le32(p, quint32(dirSize));
  p = le32(p, quint32(dirOffset));
  le16(p, 0); // comment
  m_out.advance(kEndSize);
  m_entries.clear();
  return m_out.take();
}

} // namespace qj
