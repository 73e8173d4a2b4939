#include "platform/aes_gcm_protector.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace qj {
namespace {

constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
constexpr char kVersion = 1;
// Binds sealed values to this use, so bytes sealed under the same key elsewhere do not open.
constexpr char kContext[] = "QingjianTallyo data protection v1";

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* bytes(const QByteArray& b) {
  return reinterpret_cast<const unsigned char*>(b.constData());
}
unsigned char* bytes(QByteArray& b) { return reinterpret_cast<unsigned char*>(b.data()); }

QByteArray readKey(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    return {};
  }
  const QByteArray k = f.read(kKeySize + 1);
  return k.size() == kKeySize ? k : QByteArray();
}

bool writeAll(int fd, const QByteArray& data) {
  qsizetype done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
    if (n <= 0) {
      return false;
    }
    done += n;
  }
  return true;
}

// Writes a fresh key beside its final name and moves it into place, so that no reader ever sees
// half a file. A new key is linked (a second process creating its key at the same moment either
// wins or reads the winner's key); a replacing one is renamed over the old file.
QByteArray writeKey(const QString& path, bool replace) {
  QByteArray k(kKeySize, '\0');
  if (RAND_bytes(bytes(k), kKeySize) != 1) {
    return {};
  }
  const QByteArray finalName = QFile::encodeName(path);
  const QByteArray tmpName = finalName + ".tmp" + QByteArray::number(qint64(::getpid()));
  const int fd = ::open(tmpName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    return {};
  }
  const bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, k) && ::fsync(fd) == 0;
  ::close(fd);
  const bool placed = ok && (replace ? ::rename(tmpName.constData(), finalName.constData()) == 0
                                     : ::link(tmpName.constData(), finalName.constData()) == 0);
  ::unlink(tmpName.constData());
  if (placed && !replace) {
    return k;
  }
  return readKey(path); // lost a race, or the write failed: whatever is there now
}

} // namespace

AesGcmProtector::AesGcmProtector(QString keyFile) : keyFile_(std::move(keyFile)) {}

QString AesGcmProtector::userKeyFile() {
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (base.isEmpty() || QDir::isRelativePath(base)) {
    base = QDir(QDir::homePath()).filePath(QStringLiteral(".config"));
  }
  return QDir(QDir(base).filePath(QStringLiteral("QingjianTallyo")))
      .filePath(QStringLiteral("protect.key"));
}

QByteArray AesGcmProtector::key(bool create) {
  if (!key_.isEmpty()) {
    return key_;
  }
  key_ = readKey(keyFile_);
  if (!key_.isEmpty() || !create) {
    return key_;
  }
  const QString dir = QFileInfo(keyFile_).absolutePath();
  if (!QDir(dir).exists()) {
    QDir().mkpath(dir);
    ::chmod(QFile::encodeName(dir).constData(), 0700);
  }
  const QFileInfo there(keyFile_);
  if (!there.exists() && !there.isSymLink()) {
    key_ = writeKey(keyFile_, false);
    return key_;
  }
  // A key that cannot be read opens nothing sealed under it (those values already read as
  // empty), and keeping it would make every later seal fail without a word. A damaged file is
  // replaced; anything else in its place (a folder) cannot be, and is moved aside whole.
  QString aside;
  if (there.isFile() && !there.isSymLink()) {
    key_ = writeKey(keyFile_, true);
  } else {
    aside =
        keyFile_ + QStringLiteral(".moved.") + QString::number(QDateTime::currentMSecsSinceEpoch());
    if (::rename(QFile::encodeName(keyFile_).constData(), QFile::encodeName(aside).constData()) ==
        0) {
      key_ = writeKey(keyFile_, false);
    }
  }
  if (!key_.isEmpty()) {
    log(QStringLiteral("protect: unreadable key file replaced: ") + keyFile_ +
        (aside.isEmpty() ? QString() : QStringLiteral(" (moved to %1)").arg(aside)));
  }
  return key_;
}

QByteArray AesGcmProtector::protect(const QByteArray& clear) {
  QByteArray sealed = seal(clear);
  if (sealed.isEmpty() && !failureLogged_) {
    // Once a run: every write of the login tries again.
    failureLogged_ = true;
    log(QStringLiteral("protect: cannot seal with the key file ") + keyFile_ +
        QStringLiteral(", the login is not stored"));
  }
  return sealed;
}

QByteArray AesGcmProtector::seal(const QByteArray& clear) {
  const QByteArray k = key(true);
  if (k.isEmpty()) {
    return {};
  }
  QByteArray out(1 + kNonceSize + clear.size() + kTagSize, '\0');
  out[0] = kVersion;
  unsigned char* nonce = bytes(out) + 1;
  unsigned char* body = nonce + kNonceSize;
  if (RAND_bytes(nonce, kNonceSize) != 1) {
    return {};
  }
  CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  int n = 0;
  int fin = 0;
  const bool ok =
      ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
      EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(k), nonce) == 1 &&
      EVP_EncryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(kContext),
                        int(sizeof kContext - 1)) == 1 &&
      EVP_EncryptUpdate(ctx.get(), body, &n, bytes(clear), int(clear.size())) == 1 &&
      EVP_EncryptFinal_ex(ctx.get(), body + n, &fin) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, body + clear.size()) == 1;
  return ok ? out : QByteArray();
}

std::optional<QByteArray> AesGcmProtector::unprotect(const QByteArray& sealed) {
  if (sealed.size() < 1 + kNonceSize + kTagSize || sealed[0] != kVersion) {
    return std::nullopt;
  }
  const QByteArray k = key(false);
  if (k.isEmpty()) {
    return std::nullopt;
  }
  const qsizetype bodySize = sealed.size() - 1 - kNonceSize - kTagSize;
  const unsigned char* nonce = bytes(sealed) + 1;
  const unsigned char* body = nonce + kNonceSize;
  QByteArray tag = sealed.right(kTagSize);
  QByteArray out(bodySize, '\0');
  CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  int n = 0;
  int fin = 0;
  const bool ok =
      ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
      EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(k), nonce) == 1 &&
      EVP_DecryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(kContext),
                        int(sizeof kContext - 1)) == 1 &&
      EVP_DecryptUpdate(ctx.get(), bytes(out), &n, body, int(bodySize)) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, bytes(tag)) == 1 &&
      EVP_DecryptFinal_ex(ctx.get(), bytes(out) + n, &fin) == 1;
  if (!ok) {
    return std::nullopt;
  }
  return out;
}

} // namespace qj
