// The token scans of the account reader: the sixteen-byte scan (where the processor has SSE2) and
// the eight-byte one both find the very byte that the plain byte-at-a-time scan finds, for every
// byte that may end a token or look like one, at every offset and alignment, with any limit.
#include "data/SCAN.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Scan = const char *(*)(const char *, const char *);

struct NamedScan {
    const char *name;
    Scan scan;
};

const std::vector<NamedScan> &FastScans() {
    static const std::vector<NamedScan> scans = {
#if defined(__SSE2__)
        {"sixteen bytes", scan::StopByteWide},
#endif
        {"eight bytes", scan::StopByteWords},
        {"the reader's", scan::StopByte},
    };
    return scans;
}

// Bytes around every edge the scans look at: the white space the reader takes, NUL, the control
// bytes beside them, the first bytes that are part of a token, and bytes with the top bit set.
const unsigned char kEdges[] = {0x00, 0x01, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E,
                                0x1F, 0x20, 0x21, 0x5F, 0x7F, 0x80, 0xA0, 0xFF, 'a'};

TEST(TokenScan, EveryScanStopsWhereTheByteAtATimeScanStops) {
    constexpr size_t kLength = 48;
    // Room past the end of what is scanned, as the reader's buffer has.
    std::vector<char> buffer(kLength + scan::kSlack + 16, 'x');
    for (const NamedScan &fast : FastScans()) {
        SCOPED_TRACE(fast.name);
        for (unsigned char edge : kEdges) {
            for (size_t start = 0; start < 16; start++) {
                for (size_t at = start; at < kLength; at++) {
                    std::memset(buffer.data(), 'x', buffer.size());
                    buffer[at] = static_cast<char>(edge);
                    const char *p = buffer.data() + start;
                    for (size_t limit = start; limit <= kLength; limit += 7) {
                        const char *end = buffer.data() + limit;
                        ASSERT_EQ(fast.scan(p, end), scan::StopByteReference(p, end))
                            << "byte " << int(edge) << " at " << at << ", from " << start << " to "
                            << limit;
                    }
                }
            }
        }
    }
}

TEST(TokenScan, RandomTextsGiveTheSameStops) {
    std::mt19937 random(20261226);
    std::uniform_int_distribution<size_t> pick(0, sizeof kEdges + 4);
    std::vector<char> buffer(256 + scan::kSlack);
    for (int round = 0; round < 20000; round++) {
        for (char &c : buffer) {
            size_t k = pick(random);
            c = static_cast<char>(k < sizeof kEdges ? kEdges[k] : 'A' + k);
        }
        size_t from = random() % 128, to = from + random() % 128;
        const char *p = buffer.data() + from, *end = buffer.data() + to;
        for (const NamedScan &fast : FastScans())
            ASSERT_EQ(fast.scan(p, end), scan::StopByteReference(p, end))
                << fast.name << ", round " << round;
    }
}

} // namespace

namespace {

// The reader's keyword table finds a kind exactly where FKindOfKeyword does: every keyword, and
// every text one byte away from one (a byte changed at any place, one more or one less at either
// end), each inside a buffer of its own so that no byte around it is read as part of it.
TEST(KindKeywords, FindWhatTheKindTableFinds) {
    const scan::KindKeywords &table = scan::FKindKeywords();
    std::vector<std::string> texts;
    for (short id = KIND_CHECK; id <= KIND_CASH_PIGGYBANK; id++) {
        std::string keyword = FKindKeyword(id);
        texts.push_back(keyword);
        texts.push_back(keyword.substr(1));
        texts.push_back(keyword.substr(0, keyword.size() - 1));
        texts.push_back(keyword + "S");
        texts.push_back("_" + keyword);
        for (size_t i = 0; i < keyword.size(); i++)
            for (char c : {'_', 'A', 'X', '\0'}) {
                std::string changed = keyword;
                changed[i] = changed[i] == c ? 'Q' : c;
                texts.push_back(changed);
            }
    }
    for (const char *other : {"", "TWK", "DETAIL", "NO_DETAIL", "TYPE_BEGIN", "TYPE_END",
                              "CHECKING_STARTING_BALANCE", "CREDITCARD_STARTING_BALANCE"})
        texts.push_back(other);
    int found = 0;
    for (const std::string &text : texts) {
        std::vector<char> alone(text.begin(), text.end());
        short expected = FKindOfKeyword(alone.data(), alone.size());
        EXPECT_EQ(table.Find(alone.data(), alone.size()), expected) << text;
        found += expected != 0;
    }
    EXPECT_EQ(found, KIND_CASH_PIGGYBANK); // each keyword, and nothing near one
}

} // namespace
