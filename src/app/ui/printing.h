#pragma once
// Printing an image of a window. The user picks the printer in the
// platform's print dialog; with no printer installed the dialog starts on
// printing to a PDF file. Where no dialog can be answered (the offscreen
// platform) or a target file is set (tests), the image goes straight to a
// PDF file and nothing waits for the user.
#include <QString>
#include <QWidget>

namespace klarion::Printing {

// Prints the window as it looks, at its size on the screen (96 pixels to the
// inch), shrunk to the page when it is larger.
void PrintWindow(QWidget* window);
// Print every later window to this PDF file without a dialog; empty: back to the dialog.
void SetPdfTarget(const QString& path);
// Where a print without a dialog goes: the target set, or else a PDF named
// after the window in the temporary directory.
QString PdfPathFor(const QWidget* window);

}  // namespace klarion::Printing
