#pragma once
// File dialogs of the program: Qt's own dialog at the zoom of the window that
// asks (a desktop's native one where its event loop runs), in the program's
// language as far as Qt's translations go.
#include <QString>

class QWidget;

namespace klarion {

enum class FileDialogMode { Open, Save };

// The chosen file, or empty when the user cancelled. `filters` are Qt name
// filters separated by ";;"; `selectedFilter`, when given, picks one first and
// returns the one chosen.
QString AskFileName(QWidget* parent, FileDialogMode mode, const QString& title, const QString& start,
                    const QString& filters, QString* selectedFilter = nullptr);

// Qt's own texts (the file dialogs' buttons and labels, message box buttons)
// in the language of that name, from Qt's translations when installed; English
// or a language Qt has none for leaves them in English.
void SetToolkitLanguage(const QString& languageName);

}  // namespace klarion
