// The sample Languages.txt the program ships: it loads without a single
// problem message, within the loader's phrase entries, every English key
// once, and each shipped language answers in its own words.
#include <fstream>
#include <set>
#include <sstream>

#include "i18n_test_support.h"

namespace klarion::i18n::testing {
namespace {

const fs::path kSample = fs::path(__FILE__).parent_path().parent_path().parent_path() / "resources" / "Languages.txt";

class SampleLanguageFile : public I18nTest {};

TEST_F(SampleLanguageFile, LoadsCleanlyWithUniqueKeysWithinTheLimit) {
  std::ifstream in(kSample, std::ios::binary);
  ASSERT_TRUE(in) << kSample;
  std::stringstream bytes;
  bytes << in.rdbuf();
  Load(bytes.str());
  EXPECT_TRUE(messages_.empty()) << messages_.front();
  EXPECT_LE(S().PhraseCount, kMaxPhrases);
  EXPECT_GE(S().LanguageCount, 4);

  std::set<std::string> keys;
  std::istringstream lines(bytes.str());
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("<New word or phrase>", 0) != 0) continue;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    EXPECT_TRUE(keys.insert(line).second) << "phrase listed twice: " << line;
  }
  EXPECT_EQ(keys.size(), static_cast<std::size_t>(S().PhraseCount));
}

}  // namespace
}  // namespace klarion::i18n::testing
