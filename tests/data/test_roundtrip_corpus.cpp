// Round trips of the seed corpus: every file that loads saves, reads back to the same records and
// saves again to the same bytes; a valid file saves to exactly its own bytes.
#include "fault_account.h"
#include "fault_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kCorpus = TWK_CORPUS_DIR;

class RoundTripCorpus : public FaultFolderTest {
  protected:
    // Loads a corpus file and runs it through a round trip; false when load refused it.
    bool RoundTrip(const std::string &name, std::string *saved = nullptr) {
        FaultAccount account;
        if (!FaultLoad(account, kCorpus + "/" + name))
            return false;
        EXPECT_EQ(FaultCheckLoaded(account), "");
        EXPECT_EQ(FaultRoundTrip(account, folder_, saved), "");
        return true;
    }
};

std::vector<std::string> CorpusNames() {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(kCorpus))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(RoundTripCorpus, EveryFileThatLoadsReadsBackTheSameAfterASave) {
    size_t loaded = 0, valid = 0;
    for (const std::string &name : CorpusNames()) {
        SCOPED_TRACE(name);
        std::string saved;
        if (!RoundTrip(name, &saved))
            continue;
        ++loaded;
        if (name.rfind("valid_", 0) != 0)
            continue;
        // The valid files are written as the program writes them.
        std::string original;
        ASSERT_TRUE(FaultReadFile(kCorpus + "/" + name, original));
        EXPECT_EQ(saved, original);
        ++valid;
    }
    EXPECT_GE(loaded, 25u) << "the corpus in " << kCorpus << " is not all there";
    EXPECT_GE(valid, 6u);
}

// Found by fuzzing: a NUL where the cleared and tax marks stand was read as a NUL mark, which
// the writer stores as "n".
TEST_F(RoundTripCorpus, NulMarkReadsBackAsItIsSaved) {
    EXPECT_TRUE(RoundTrip("damaged_nul_mark.acc"));
}

// Found by fuzzing: the token "TYPE_END" followed by NUL bytes was read as a type name "TYPE END",
// which a save writes back as the end of the types, so that the reloaded account lost its type
// names and gained their tokens as records.
TEST_F(RoundTripCorpus, TypeEndFollowedByNulsStaysOneAfterASave) {
    EXPECT_TRUE(RoundTrip("damaged_nul_after_type_end.acc"));
}

// Found by fuzzing: a record's keyword among the type names, not at the start of its line, was
// read as a name, which a save wrote on a line of its own, so that the reloaded account read it
// as the beginning of a record and lost the names after it.
TEST_F(RoundTripCorpus, AKeywordReadAsATypeNameStaysANameAfterASave) {
    EXPECT_TRUE(RoundTrip("damaged_keyword_among_types.acc"));
}

} // namespace
