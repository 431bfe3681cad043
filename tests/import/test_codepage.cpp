// How a statement's bytes are read when the file does not say its encoding, and what reaches the
// account's Windows-1252.
#include <gtest/gtest.h>

#include "import/CODEPAGE.h"

namespace {

TEST(Encodings, GuessedForFilesThatDoNotSay) {
    struct Row {
        const char *name;
        std::string bytes;
        const char *utf8;   // as read
        const char *stored; // in the account's code page
        long replaced;      // characters stored as '?'
    } const kRows[] = {
        // Valid UTF-8 is UTF-8, though a detector of encodings takes this line for Windows-1250.
        {"UTF-8", "Caf\xc3\xa9 du Monde", "Caf\xc3\xa9 du Monde", "Caf\xe9 du Monde", 0},
        // Windows-1252 names stay Windows-1252 whatever Latin encoding a detector names for
        // them: IBM852 would read the i with diaeresis as an accent, ISO-8859-2 the e with
        // grave as c with caron.
        {"Windows-1252 the detector takes for IBM852",
         "01/02/2024,Na\xef"
         "ve,-4.50\r\n",
         "01/02/2024,Na\xc3\xaf"
         "ve,-4.50\r\n",
         "01/02/2024,Na\xef"
         "ve,-4.50 ",
         0},
        {"Windows-1252 with its own characters",
         "\x93"
         "Bar\x94 \x80 Cr\xe8"
         "me br\xfbl\xe9"
         "e",
         "\xe2\x80\x9c"
         "Bar\xe2\x80\x9d \xe2\x82\xac Cr\xc3\xa8"
         "me br\xc3\xbbl\xc3\xa9"
         "e",
         "\x93"
         "Bar\x94 \x80 Cr\xe8"
         "me br\xfbl\xe9"
         "e",
         0},
        // Cyrillic in Windows-1251 is read as Cyrillic, not as Latin letters that would be
        // stored without a word: the account cannot hold it, and says how much it lost.
        {"Windows-1251", "P\xc8\xe2\xe0\xed\xee\xe2 \xcf\xb8\xf2\xf0",
         "P\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd\xd0\xbe\xd0\xb2 \xd0\x9f\xd1\x91\xd1\x82\xd1\x80",
         "P?????? ????", 10},
        // Bytes that are UTF-8 but for one character are read as Windows-1252 throughout.
        {"mixed", "Caf\xc3\xa9 and Caf\xe9", "Caf\xc3\x83\xc2\xa9 and Caf\xc3\xa9",
         "Caf\xc3\xa9 and Caf\xe9", 0},
    };
    for (const Row &row : kRows) {
        SCOPED_TRACE(row.name);
        std::string read = FDecodeToUtf8(row.bytes, TextEncoding::guess);
        EXPECT_EQ(read, row.utf8);
        long replaced = 0;
        EXPECT_EQ(FToWindows1252(read, replaced), row.stored);
        EXPECT_EQ(replaced, row.replaced);
        EXPECT_EQ(FReplacedCount(read), row.replaced);
    }
}

} // namespace
