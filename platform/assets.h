#pragma once
// Where a packaged file ("assets/img/...") is: in the engine's asset folder beside the
// program, else under the current folder.

#include <QString>

namespace qj {

QString assetFile(const QString& asset);

} // namespace qj
