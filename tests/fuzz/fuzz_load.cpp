// The fuzz target of the account-file reader: every input is written to a file and loaded; what
// was left out must be told with a line of the input, the loaded account must pass the field and
// list checks (no record without a kind: junk and damaged records are left out), save, read back
// to the same records without any damage and save again to the same bytes. Any failure aborts,
// so that libFuzzer keeps the input.
#include "fuzz_folder.h"

#include "data/LOAD.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const char *what, const std::string &detail) {
    FuzzFail("account file fault", what, detail);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // A folder in memory, so that the files of each input cost no disk writes.
    FuzzMakeFolder("account file fault");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string in = FuzzFolder() + "/in.acc";
    if (!FaultWriteFile(in, std::string(reinterpret_cast<const char *>(data), size)))
        Fail("cannot write the input file", strerror(errno));
    FaultAccount account;
    bool loaded = FaultLoad(account, in);
    // What was left out is told with a line of the input.
    LoadDamage damage = FLoadDamage();
    long lines = FuzzLines(std::string_view(reinterpret_cast<const char *>(data), size));
    if (damage.records < 0 ||
        (damage.records > 0 && (damage.first_line < 1 || damage.first_line > lines)))
        Fail("the damage report is out of the file",
             std::to_string(damage.records) + " at line " + std::to_string(damage.first_line));
    std::string fault = FaultCheckLoaded(account);
    if (!fault.empty())
        Fail("the loaded account is inconsistent", fault);
    fault = loaded ? FaultRoundTrip(account, FuzzFolder()) : FaultCheckUntouched(account);
    if (!fault.empty())
        Fail(loaded ? "round trip" : "a refused file changed the account", fault);
    return 0;
}
