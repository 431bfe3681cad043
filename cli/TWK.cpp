// twk, the account on the command line: the balances, a register, the totals by type, an amount
// in words, a check of the file, the account written for other tools, bank statements
// imported into it, and a ledger reconciled against a statement.
#include "cli/CHECK.h"
#include "cli/EXPORT.h"
#include "cli/IMPORT.h"
#include "cli/PARSE.h"
#include "cli/RECONCILE.h"
#ifdef TWK_WITH_PRINT
#include "cli/PRINTEXEC.h"
#endif
#include "cli/SHOW.h"
#include "data/SAVE.h"

#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Reads the account for a command; false, told on standard error, when there is none.
bool FReadAccount(const std::string &file, CliAccount &account) {
    std::string error;
    if (account.Read(file, error))
        return true;
    std::cerr << "twk: " << error << "\n";
    return false;
}

// Standard output that could not be written is a failure too (a full disk, a closed pipe).
int FFinish(std::ostream &out, int status) {
    out.flush();
    if (!out) {
        std::cerr << "twk: the output could not be written\n";
        return kExitUnreadable;
    }
    return status;
}

// The records the reading left out are told after the output, which is whole all the same, and
// make the status 1 (something was reported) unless it is worse already.
int FTellDamage(const std::string &file, const LoadDamage &damage, int status) {
    std::string note = FCliDamageNote(file, damage);
    if (note.empty())
        return status;
    std::cerr << "twk: " << note << "\n";
    return std::max(status, kExitReported);
}

// Names as a choice in words: "ledger, beancount, csv or qif".
std::string FChoices(const std::vector<std::string> &names) {
    std::string text;
    for (size_t i = 0; i < names.size(); i++)
        text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return text;
}

struct Arguments {
    std::string file;
    bool json = false;
    std::string ledger = "checking";
    std::string amount;
    std::string to;
    std::string output;
    CliImportArguments import;
    CliReconcileArguments reconcile;
#ifdef TWK_WITH_PRINT
    std::vector<std::string> print_args;
#endif
};

int FRunBalances(const Arguments &a) {
    CliAccount account;
    char item[BAL_SLOTS][20];
    double sums[BAL_SLOTS];
    std::string error;
    if (!FCliReadBalances(a.file, account, item, sums, error)) {
        std::cerr << "twk: " << error << "\n";
        return kExitUnreadable;
    }
    FCliPrintBalances(item, a.json, std::cout);
    int status = FFinish(std::cout, kExitOk);
    if (FCliTellUnshown(a.file, sums, item, std::cerr) > 0)
        status = std::max(status, kExitReported);
    return FTellDamage(a.file, account.damage, status);
}

int FRunRegister(const Arguments &a) {
    Ledger ledger;
    FCliLedger(a.ledger, ledger); // the option's check has let only the four names through
    CliAccount account;
    if (!FReadAccount(a.file, account))
        return kExitUnreadable;
    FCliRegister(account, ledger, std::cout);
    return FTellDamage(a.file, account.damage, FFinish(std::cout, kExitOk));
}

int FRunTotals(const Arguments &a) {
    CliAccount account;
    if (!FReadAccount(a.file, account))
        return kExitUnreadable;
    FCliTotals(account, std::cout);
    return FTellDamage(a.file, account.damage, FFinish(std::cout, kExitOk));
}

int FRunWords(const Arguments &a) {
    std::string error;
    if (!FCliWords(a.amount, std::cout, error)) {
        std::cerr << "twk: " << error << "\n";
        return kExitReported;
    }
    return FFinish(std::cout, kExitOk);
}

int FRunCheck(const Arguments &a) {
    return FFinish(std::cout, FCheckAccountFile(a.file, std::cout, std::cerr));
}

// An output stream's buffer over a file descriptor, written a block at a time. A write that
// fails ends the writing: the stream goes bad, and Finish answers false with errno as the write
// left it.
class FdOutput : public std::streambuf {
  public:
    explicit FdOutput(int fd) : fd_(fd) { setp(block_, block_ + sizeof block_); }
    // Writes what is left in the block; false, errno set, when anything could not be written.
    bool Finish() {
        bool drained = Drain();
        errno = error_;
        return drained;
    }

  protected:
    int_type overflow(int_type c) override {
        if (!Drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Drain() ? 0 : -1; }

  private:
    bool Drain() {
        for (const char *p = pbase(); error_ == 0 && p < pptr();) {
            ssize_t n = ::write(fd_, p, static_cast<size_t>(pptr() - p));
            if (n >= 0)
                p += n;
            else if (errno != EINTR)
                error_ = errno;
        }
        setp(block_, block_ + sizeof block_);
        return error_ == 0;
    }

    int fd_;
    int error_ = 0;
    char block_[1 << 16];
};

int FRunExport(const Arguments &a) {
    const ExportFormatRow *format = FExportFormat(a.to); // the option lets only its names through
    bool toFile = !a.output.empty() && a.output != "-";
    if (toFile && FCliSameFile(a.output, a.file)) {
        std::cerr << "twk: " << a.output << ": is the account file " << a.file
                  << " itself; it is not written over\n";
        return kExitUnreadable;
    }
    // The records are read as they are written, none of them kept: once before anything is
    // written (an account that cannot be read leaves the output as it was), then as the format
    // needs them.
    ExportFile records(a.file);
    Export exporting(records, *format);
    std::string unreadable;
    if (!exporting.Begin(unreadable)) {
        std::cerr << "twk: " << unreadable << "\n";
        return kExitUnreadable;
    }
    if (!toFile) {
        exporting.Write(std::cout);
        return FTellDamage(a.file, records.Damage(), FFinish(std::cout, kExitOk));
    }
    std::string unread; // why the records could not be read again, when they could not
    auto write = [&](int fd) {
        try {
            FdOutput buffer(fd);
            std::ostream out(&buffer);
            exporting.Write(out);
            return buffer.Finish();
        } catch (const std::bad_alloc &) {
            errno = ENOMEM;
            return false;
        } catch (const std::runtime_error &e) {
            unread = e.what();
            errno = EIO;
            return false;
        }
    };
    // A file takes the whole export or keeps what it held: the export is written beside it and
    // takes its name only once it is on disk. A device or a pipe is no file to replace, and is
    // written straight.
    struct stat info;
    if (stat(a.output.c_str(), &info) == 0 && (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))) {
        int fd = open(a.output.c_str(), O_WRONLY | O_CLOEXEC);
        bool written = fd >= 0 && write(fd);
        int error = errno;
        if (fd >= 0 && close(fd) != 0 && written) {
            written = false;
            error = errno;
        }
        if (!written) {
            if (!unread.empty())
                std::cerr << "twk: " << unread << "\n";
            else
                std::cerr << "twk: " << a.output << ": cannot be written: " << std::strerror(error)
                          << "\n";
            return kExitUnreadable;
        }
    } else if (FWriteWhole(a.output.c_str(), write) != 0) {
        if (!unread.empty())
            std::cerr << "twk: " << unread << "; " << a.output << " is as it was\n";
        else
            std::cerr << "twk: " << a.output << ": cannot be written: " << FSaveFailure()
                      << " (it is as it was)\n";
        return kExitUnreadable;
    }
    return FTellDamage(a.file, records.Damage(), kExitOk);
}

int FRunImport(const Arguments &a) {
    return FFinish(std::cout, FCliImport(a.import, std::cout, std::cerr));
}

int FRunReconcile(const Arguments &a) {
    return FFinish(std::cout, FCliReconcile(a.reconcile, std::cout, std::cerr));
}

#ifdef TWK_WITH_PRINT
// twk print is a program of its own beside twk, so that the drawing's Qt is loaded by it alone
// and no other command carries it: it gets the arguments after "print" and answers the status.
int FRunPrint(const Arguments &a) {
    std::string helper = FCliPrintProgram();
    if (helper.empty()) {
        std::cerr << "twk: twk print is not installed with this twk (" << kCliPrintProgram
                  << " is not beside it)\n";
        return kExitUnreadable;
    }
    std::vector<char *> argv;
    std::string name = "twk print";
    argv.push_back(name.data());
    std::vector<std::string> args = a.print_args;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::cout.flush();
    execv(helper.c_str(), argv.data());
    std::cerr << "twk: " << helper << ": cannot be run: " << std::strerror(errno) << "\n";
    return kExitUnreadable;
}

void FPrintCommand(CLI::App &app, Arguments &a, int (*&run)(const Arguments &)) {
    CLI::App *print = app.add_subcommand(
        "print", "Checks on the stock a check layout describes (twk print checks), or a register "
                 "(twk print register), as a PDF; twk print --help tells more.");
    // Everything after "print", its help included, is twk print's own.
    print->prefix_command();
    print->set_help_flag();
    print->callback([&a, print, &run] {
        a.print_args = print->remaining();
        run = FRunPrint;
    });
}
#endif

CLI::App *FFileCommand(CLI::App &app, const char *name, const char *what, Arguments &a) {
    CLI::App *command = app.add_subcommand(name, what);
    command->add_option("FILE", a.file, "the account file (.acc)")->required();
    return command;
}

int FMain(int argc, char **argv) {
    CLI::App app{"twk: a Tallowick account on the command line.", "twk"};
    app.require_subcommand(1);
    app.set_version_flag("--version", "twk 0.3");
    Arguments a;
    int (*run)(const Arguments &) = nullptr;

    CLI::App *balances =
        FFileCommand(app, "balances",
                     "The seven balances of the current balance dialog: yours and the bank's "
                     "per ledger (money has only yours).",
                     a);
    balances->add_flag("--json", a.json, "as JSON, for scripts");
    balances->callback([&] { run = FRunBalances; });

    CLI::App *reg = FFileCommand(
        app, "register", "A ledger's register: the same header and lines as its window.", a);
    reg->add_option("--ledger", a.ledger, "checking (the default), savings, card or money")
        ->check(CLI::IsMember(FCliLedgerNames()));
    reg->callback([&] { run = FRunRegister; });

    FFileCommand(app, "totals",
                 "The ten checking-spending totals by type, as the type legend shows them, with "
                 "their sum.",
                 a)
        ->callback([&] { run = FRunTotals; });

    CLI::App *words =
        app.add_subcommand("words", "An amount in words, as the check form writes it.");
    words->add_option("AMOUNT", a.amount, "the amount: digits and a point, at most 9 characters")
        ->required();
    words->callback([&] { run = FRunWords; });

    FFileCommand(app, "check",
                 "Reads the file and tells, line by line, what is wrong or doubtful, and whether "
                 "its backup is there and reads. Status 0: clean; 1: something was reported; 2: "
                 "the file cannot be read. Never writes.",
                 a)
        ->callback([&] { run = FRunCheck; });

    CLI::App *exp = FFileCommand(app, "export",
                                 "The account for other tools: a ledger/hledger journal, a "
                                 "beancount ledger, CSV or QIF, to standard output or a file.",
                                 a);
    exp->add_option("--to", a.to, FChoices(FExportFormatNames()))
        ->required()
        ->check(CLI::IsMember(FExportFormatNames()));
    exp->add_option("-o,--output", a.output, "the file to write (standard output: -)");
    exp->footer("Dates are month/day/year; a year of one or two digits is read as 2000-2068 for "
                "00-68 and 1969-1999 for 69-99, four digits from 1400 on. February 29 of a year "
                "that is not a leap year is exported as February 28, a record whose date cannot "
                "be read is dated like the record before it, and either keeps its date as "
                "written in a comment, metadata or note (twk check names them). In the ledger "
                "journal and the beancount ledger the starting balances are one cleared opening "
                "transaction, and a deposit's breakdown is written as comments or metadata; in "
                "QIF it is splits. Beancount gets cleared records flagged * and the others !, "
                "its accounts in USD, and the types as names of capitalised letters, digits and "
                "dashes (the type as written in their open's metadata).");
    exp->callback([&] { run = FRunExport; });

    CLI::App *imp = app.add_subcommand(
        "import", "Bank statements (OFX, QFX, QIF, CSV with a rules file, camt.053) applied to "
                  "the account, which is made when it is not there, and saved; the old file "
                  "becomes the backup.");
    imp->add_option("ACCOUNT", a.import.account, "the account file (.acc)")->required();
    imp->add_option("STATEMENT", a.import.statements, "the statement files, applied in order")
        ->required();
    imp->add_option("--ledger", a.import.ledger,
                    "the ledger of a statement that does not name its own (CSV, camt.053), or "
                    "of a QIF Bank section: checking, savings, card or cash")
        ->check(CLI::IsMember({"checking", "savings", "card", "cash"}));
    imp->add_option("--account", a.import.account_id,
                    "the one statement to import, by its account id, from a file of several");
    imp->add_option("--rules", a.import.rules,
                    "the rules file (hledger's CSV rules) of a CSV "
                    "statement");
    imp->add_option("--date-order", a.import.date_order,
                    "mdy, dmy or ymd: the order of a QIF file's dates when they do not tell it")
        ->check(CLI::IsMember({"mdy", "dmy", "ymd"}));
    imp->add_option("--window", a.import.window_days,
                    "how many days a bank line's date may lie from the record it clears (10)")
        ->check(CLI::Range(0, 366));
    imp->add_flag("--dry-run", a.import.dry_run,
                  "tells what each bank line would become, and writes nothing");
    imp->footer("A bank line already in the account is left alone; else it clears the nearest "
                "uncleared record of its ledger and amount within the window (check numbers "
                "agreeing); else it is added, cleared. An account made by the import starts "
                "each ledger so that its bank balance is the statement's closing balance. The "
                "run is one step: when any statement is refused, nothing is written. Status 0: "
                "imported; 1: a statement or a damaged account was refused; 2: wrong arguments, "
                "or an account that cannot be read or saved.");
    imp->callback([&] { run = FRunImport; });
#ifdef TWK_WITH_PRINT
    FPrintCommand(app, a, run);
#endif

    CLI::App *rec = app.add_subcommand(
        "reconcile", "A ledger against the bank's statement: its records up to the statement's "
                     "date that are not cleared, the cleared balance and the difference; with "
                     "--auto the one set of them that explains the difference cleared and saved.");
    rec->add_option("ACCOUNT", a.reconcile.account, "the account file (.acc)")->required();
    rec->add_option("--ledger", a.reconcile.ledger, "checking, savings, card or money")
        ->required()
        ->check(CLI::IsMember(FCliLedgerNames()));
    rec->add_option("--date", a.reconcile.date,
                    "the statement's date as the forms take it (12/31/93)")
        ->required();
    rec->add_option("--balance", a.reconcile.balance,
                    "the statement's ending balance (1234.56; a card's balance owed is negative)")
        ->required();
    rec->add_flag("--auto", a.reconcile.auto_clear,
                  "clears the one set of records, among the first 40 by date, that makes the "
                  "difference zero, and saves the account");
    rec->add_flag("--dry-run", a.reconcile.dry_run, "with --auto: tells, and writes nothing");
    rec->footer("The cleared balance is the starting balance and the cleared records dated on or "
                "before the statement's date, as the bank's balance is summed. With --auto the "
                "old file becomes the backup. Status 0: listed, or cleared; 1: --auto found no "
                "set, more than one, or a difference of zero already, or the account is damaged; "
                "2: wrong arguments, or an account that cannot be read or saved.");
    rec->callback([&] { run = FRunReconcile; });

    bool known = false;
    for (const CLI::App *command : app.get_subcommands({}))
        known = known || (argc > 1 && command->get_name() == argv[1]);
    if (argc > 1 && argv[1][0] != '-' && !known) {
        std::cerr << "twk: unknown command: " << argv[1] << "\n(twk --help)\n";
        return kExitUnreadable;
    }
    if (int status = FCliParse(app, argc, argv, "twk --help, or twk COMMAND --help"); status >= 0)
        return status;
    return run != nullptr ? run(a) : kExitUnreadable;
}

} // namespace

int main(int argc, char **argv) {
    return FCliMain(FMain, argc, argv);
}
