#include "ui/filing/package_export.h"

#include "core/xlsx/exporter.h"
#include "ui/overlay/toast.h"

#include <QCoreApplication>
#include <QPointer>

namespace qj {

void exportFilingPackage(QWidget* context, const AppStore& store, const DateTime& month,
                         std::function<bool()> stillShown) {
  QPointer<QWidget> guard(context);
  Exporter::filingPackage(store, month)
      .then(QCoreApplication::instance(), [guard, stillShown](const FileOutcome& out) {
        if (!guard || (stillShown && !stillShown()))
          return;
        if (!out.ok()) {
          showToast(guard, QStringLiteral("申报包生成失败：") + out.reason(), true);
          return;
        }
        showToast(guard, QStringLiteral("申报包已生成"));
        Exporter::openFolder(out.path);
      });
}

} // namespace qj
