// Loading a maximal language file (13 languages, 300 phrases with long
// paragraphs) and one complete language choice (every window re-captioned,
// the file rewritten).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "i18n/languages.h"
#include "app/ui/switching.h"
#include "program_fixture.h"

using namespace klarion;

namespace {

std::string paragraph(int phrase, int language) {
  std::string text = "Paragraph " + std::to_string(phrase) + " in language " + std::to_string(language) + ":";
  while (text.size() < 400) text += " the harmonic currents wash back and forth without net power";
  return text;
}

// Writes a file with 13 languages and 300 phrases; returns its directory.
void writeMaximalFile(const std::string& dir) {
  std::ofstream f(dir + "/Languages.txt", std::ios::binary);
  f << "' a maximal language file\r\nDefault = Language0\r\n";
  for (int l = 0; l < 13; ++l) f << "Language" << l << "\r\n";
  f << "<end>\r\nDistributed by = None\r\nInitialSplash = No\r\nInitialBegForSupport = No\r\n";
  for (int p = 1; p <= 300; ++p) {
    f << "<New word or phrase> " << paragraph(p, 0) << "\r\n";
    for (int l = 1; l < 13; ++l) f << "<Language" << l << "> " << paragraph(p, l) << "\r\n";
  }
  f << "<end>\r\n";
}

const i18n::Hooks kQuietHooks{[](const std::string&) {}, [] {}};

void BM_LoadMaximalLanguageFile(benchmark::State& state) {
  QTemporaryDir dir;
  writeMaximalFile(dir.path().toStdString());
  const auto programDir = i18n::ProgramDirectory();
  i18n::SetProgramDirectory(dir.path().toStdString());
  for (auto _ : state) i18n::LoadLanguageFile(kQuietHooks);
  state.counters["phrases"] = i18n::State().PhraseCount;
  // Back to the program's own file for the benchmarks that follow.
  i18n::SetProgramDirectory(programDir);
  i18n::LoadLanguageFile(kQuietHooks);
}
BENCHMARK(BM_LoadMaximalLanguageFile)->Unit(benchmark::kMillisecond);

// The whole program started on the sample file, then the language choice
// alternating between two languages.
void BM_LanguageChoice(benchmark::State& state) {
  EnsureProgramStarted();
  const int count = qMax<int>(1, i18n::State().LanguageCount);
  int next = 0;
  for (auto _ : state) {
    i18n::ChooseLanguage(next);
    next = (next + 1) % count;
  }
  Windows::index()->setMasterTimerEnabled(false);
  state.counters["languages"] = count;
}
BENCHMARK(BM_LanguageChoice)->Unit(benchmark::kMillisecond);

}  // namespace
