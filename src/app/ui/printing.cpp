#include "app/ui/printing.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <algorithm>

namespace klarion::Printing {

namespace {

QString& target() {
  static QString path;
  return path;
}

bool canAskTheUser() {
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void paintOnto(QPrinter& printer, const QImage& image) {
  QPainter p(&printer);
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  // Logical pixels are 1/96 inch; the image may hold more pixels per logical one.
  const double toDevice = printer.resolution() / 96.0 / image.devicePixelRatio();
  double scale = toDevice;
  if (image.width() * scale > page.width()) scale = page.width() / image.width();
  if (image.height() * scale > page.height()) scale = std::min(scale, page.height() / image.height());
  p.drawImage(QRectF(0, 0, image.width() * scale, image.height() * scale), image);
}

}  // namespace

void SetPdfTarget(const QString& path) { target() = path; }

QString PdfPathFor(const QWidget* window) {
  if (!target().isEmpty()) return target();
  return QDir::temp().filePath(window->objectName() + QStringLiteral(".pdf"));
}

void PrintWindow(QWidget* window) {
  const QImage image = window->grab().toImage();
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(window->windowTitle());
  if (!target().isEmpty() || !canAskTheUser()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(PdfPathFor(window));
    paintOnto(printer, image);
    return;
  }
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    // No printer installed: the dialog opens on a PDF file in the documents folder.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    printer.setOutputFileName(QDir(documents.isEmpty() ? QDir::homePath() : documents)
                                  .filePath(window->windowTitle() + QStringLiteral(".pdf")));
  }
  QPrintDialog dialog(&printer, window);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  if (dialog.exec() == QDialog::Accepted) paintOnto(printer, image);
}

}  // namespace klarion::Printing
