/*
 * Runs the program's file dialogs and switches Qt's built-in texts to the chosen language.
 * AskFileName builds a modal QFileDialog and picks the native or Qt's own dialog by the running
 * event dispatcher. It scales the dialog's size and column widths by the asking window's zoom and
 * returns the first chosen path. SetToolkitLanguage keeps at most one installed Qt translator,
 * replacing it on each call.
 */
#include "shell/file_dialog.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>
#include <cmath>
#include <map>
#include <memory>

#include "render/zoom.h"

namespace klarion {

QString AskFileName(QWidget* parent, FileDialogMode mode, const QString& title, const QString& start,
                    const QString& filters, QString* selectedFilter) {
  QFileDialog dialog(parent, title, start, filters);
  dialog.setAcceptMode(mode == FileDialogMode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(mode == FileDialogMode::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // A desktop's native dialog may need the GLib event loop (GTK's does); without it, Qt's own.
  const auto* loop = QAbstractEventDispatcher::instance();
  dialog.setOption(QFileDialog::DontUseNativeDialog, !(loop && loop->inherits("QEventDispatcherGlib")));
  // A dialog is a window of its own: it takes the asking window's font, and its size, at its zoom.
  if (parent) {
    const double zoom = Zoom::factorOf(parent);
    // The hint is taken before the font changes, so it is the unzoomed size; e.g. a 600×400 hint
    // at zoom 1.5 becomes 900×600, never smaller than the hint at the new font, then capped at 90
    // % of the screen's free area.
    const QSize at100 = dialog.sizeHint();
    dialog.setFont(parent->window()->font());
    QSize size = (at100 * zoom).expandedTo(dialog.sizeHint());
    if (const QScreen* screen = parent->screen()) size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    dialog.resize(size);
    // The file list's columns too.
    for (QHeaderView* header : dialog.findChildren<QHeaderView*>())
      for (int i = 0; i < header->count(); ++i)
        header->resizeSection(i, int(std::lround(header->sectionSize(i) * zoom)));
  }
  // An absent or empty filter leaves the dialog's own choice of filter.
  if (selectedFilter && !selectedFilter->isEmpty()) dialog.selectNameFilter(*selectedFilter);
  // Cancel, or an accept with nothing selected, gives an empty string and leaves *selectedFilter
  // as it was.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  if (selectedFilter) *selectedFilter = dialog.selectedNameFilter();
  return dialog.selectedFiles().constFirst();
}

void SetToolkitLanguage(const QString& languageName) {
  // The languages a language file lists by their own names, and Qt's codes for them.
  static const std::map<QString, QString> codes = {
      {QStringLiteral("Español"), QStringLiteral("es")},    {QStringLiteral("Français"), QStringLiteral("fr")},
      {QStringLiteral("Deutsch"), QStringLiteral("de")},    {QStringLiteral("Italiano"), QStringLiteral("it")},
      {QStringLiteral("Português"), QStringLiteral("pt_BR")}, {QStringLiteral("Nederlands"), QStringLiteral("nl")},
      {QStringLiteral("Polski"), QStringLiteral("pl")},     {QStringLiteral("Čeština"), QStringLiteral("cs")},
      {QStringLiteral("Magyar"), QStringLiteral("hu")},     {QStringLiteral("Svenska"), QStringLiteral("sv")},
      {QStringLiteral("Dansk"), QStringLiteral("da")},      {QStringLiteral("Suomi"), QStringLiteral("fi")},
      {QStringLiteral("Türkçe"), QStringLiteral("tr")},     {QStringLiteral("Русский"), QStringLiteral("ru")},
      {QStringLiteral("Українська"), QStringLiteral("uk")}, {QStringLiteral("日本語"), QStringLiteral("ja")},
      {QStringLiteral("한국어"), QStringLiteral("ko")},      {QStringLiteral("中文"), QStringLiteral("zh_CN")}};
  // Owns the one translator this function installed, kept alive for as long as Qt uses it.
  static std::unique_ptr<QTranslator> installed;
  // Each call first removes the previous translator, so English or an unknown name puts Qt's texts
  // back in English.
  if (installed) {
    QCoreApplication::removeTranslator(installed.get());
    installed.reset();
  }
  // Names match after trimming blanks and otherwise exactly, case included; e.g. " Deutsch " loads
  // qtbase_de, "deutsch" finds nothing.
  const auto it = codes.find(languageName.trimmed());
  if (it == codes.end()) return;
  auto translator = std::make_unique<QTranslator>();
  // A missing translation file also leaves Qt in English, with no translator installed.
  if (!translator->load(QStringLiteral("qtbase_") + it->second, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return;
  QCoreApplication::installTranslator(translator.get());
  installed = std::move(translator);
}

}  // namespace klarion
