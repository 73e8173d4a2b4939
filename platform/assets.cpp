/*
 * Prefers the file under data/vantel_assets beside the executable; when that is not a regular
 * file, it returns the asset path made absolute against the current working folder.
 */
#include "platform/assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace qj {

QString assetFile(const QString& asset) {
  const QString packaged = QDir(QCoreApplication::applicationDirPath())
                               .filePath(QStringLiteral("data/vantel_assets/") + asset);
  if (QFileInfo(packaged).isFile()) {
    return packaged;
  }
  return QFileInfo(asset).absoluteFilePath();
}

} // namespace qj
