// The export as twk writes it, reading the file anew at each walk and keeping no record, against
// the export of the same account read whole: byte for byte, on every file of the reader's corpus
// and every fixture, in every format.
#include "cli_run.h"

#include "cli/EXPORT.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> AccountFiles() {
    std::vector<std::string> files;
    for (const std::string &folder : {FCorpusDir(), FFixture("")})
        for (const auto &entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".acc")
                files.push_back(entry.path().string());
    return files;
}

// The export of an account read whole; false with the reading's message when it cannot be.
bool ExportWhole(const std::string &file, const ExportFormatRow &format, std::string &out,
                 std::string &error, LoadDamage &damage) {
    CliAccount account;
    if (!account.Read(file, error))
        return false;
    std::ostringstream text;
    FExport(account, format, text);
    out = text.str();
    damage = account.damage;
    return true;
}

bool ExportStreamed(const std::string &file, const ExportFormatRow &format, std::string &out,
                    std::string &error, LoadDamage &damage) {
    ExportFile records(file);
    Export exporting(records, format);
    if (!exporting.Begin(error))
        return false;
    std::ostringstream text;
    exporting.Write(text);
    out = text.str();
    damage = records.Damage();
    return true;
}

TEST(StreamedExport, IsTheExportOfTheAccountReadWholeOnEveryFile) {
    std::vector<std::string> files = AccountFiles();
    ASSERT_GT(files.size(), 30u);
    int compared = 0;
    for (const std::string &file : files)
        for (const std::string &name : FExportFormatNames()) {
            SCOPED_TRACE(file + " --to " + name);
            const ExportFormatRow *format = FExportFormat(name);
            ASSERT_NE(format, nullptr);
            std::string whole, streamed, wholeError, streamedError;
            LoadDamage wholeDamage, streamedDamage;
            bool read = ExportWhole(file, *format, whole, wholeError, wholeDamage);
            EXPECT_EQ(ExportStreamed(file, *format, streamed, streamedError, streamedDamage), read);
            EXPECT_EQ(streamedError, wholeError);
            EXPECT_TRUE(streamed == whole) << streamed.size() << " bytes against " << whole.size();
            EXPECT_EQ(streamedDamage.records, wholeDamage.records);
            EXPECT_EQ(streamedDamage.first_line, wholeDamage.first_line);
            compared += read;
        }
    EXPECT_GT(compared, 100) << "most files are accounts";
}

// A save puts a new file in the account's place; an export begun before it goes on with the file
// it began with, in every walk (QIF walks the records once per ledger).
TEST(StreamedExport, KeepsReadingTheFileItBeganWithWhenAnotherTakesItsPlace) {
    CliTempFolder temp;
    std::string path = temp.Path("a.acc");
    FWriteFile(path, FReadFile(FFixture("account.acc")));
    FWriteFile(temp.Path("other.acc"), FReadFile(FFixture("texts.acc")));
    for (const std::string &name : FExportFormatNames()) {
        SCOPED_TRACE(name);
        const ExportFormatRow &format = *FExportFormat(name);
        std::string expected, error;
        LoadDamage damage;
        ASSERT_TRUE(ExportWhole(path, format, expected, error, damage)) << error;
        ExportFile records(path);
        Export exporting(records, format);
        ASSERT_TRUE(exporting.Begin(error)) << error;
        std::filesystem::copy_file(temp.Path("other.acc"), temp.Path("new.acc"),
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_EQ(std::rename(temp.Path("new.acc").c_str(), path.c_str()), 0);
        std::ostringstream text;
        exporting.Write(text);
        EXPECT_TRUE(text.str() == expected) << text.str();
        FWriteFile(path, FReadFile(FFixture("account.acc")));
    }
}

} // namespace
