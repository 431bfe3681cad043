// twk-print, the program of twk print: twk runs it with the arguments after "print", so that Qt,
// which the drawing needs, is loaded for printing alone.
#include "cli/ACCOUNT.h"
#include "cli/PARSE.h"
#include "cli/PRINT.h"
#include "cli/SHOW.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

// Makes a failed standard output count: the text may still sit in the buffer when the command
// returns, so it is flushed first, and a failure replaces even status 0 with 2.
int FFinished(int status) {
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "twk: the output could not be written\n";
        return kExitUnreadable;
    }
    return status;
}

// Parsing only fills the arguments and notes the chosen command in run; the command itself is
// called after FCliParse has returned, outside its handlers for wrong arguments.
int FMain(int argc, char **argv) {
    CLI::App app{"twk print: checks on the stock a check layout describes, or a register, as a "
                 "PDF.",
                 "twk print"};
    app.require_subcommand(1);
    // Shared by both commands. Only the options given on the command line change it, so a register
    // run keeps the check fields at their defaults, and the other way round.
    CliPrintArguments a;
    int (*run)(const CliPrintArguments &, std::ostream &, std::ostream &) = nullptr;

    CLI::App *checks = app.add_subcommand(
        "checks", "The checks chosen (by default those not cleared) on a check layout.");
    checks->add_option("ACCOUNT", a.account, "the account file (.acc)")->required();
    checks->add_option("--numbers", a.numbers,
                       "the checks by number: numbers and ranges, as 101-110,115");
    checks->add_option("--layout", a.layout,
                       "an installed layout by its title, or a .chk layout file (the first "
                       "installed by title)");
    checks->add_option("--position", a.position,
                       "the first check's position on the first page, for a sheet partly used "
                       "(1, the top)");
    checks->add_option("--offset", a.offset,
                       "X,Y in points: moves everything right and down, for a printer that feeds "
                       "off true (each -72 to 72)");
    checks->add_option("-o,--output", a.output, "the PDF to write (standard output: -)")
        ->required();
    checks->footer("Status 0: printed; 1: something was told (a range that names no check, a "
                   "picture of the layout that cannot be read, a damaged account) or nothing was "
                   "printed (no check chosen, a layout refused or not there); 2: wrong arguments, "
                   "an account that cannot be read or a PDF that cannot be written.");
    checks->callback([&] { run = FCliPrintChecks; });

    CLI::App *reg = app.add_subcommand(
        "register", "A ledger's register with its header, page numbers and the file's name.");
    reg->add_option("ACCOUNT", a.account, "the account file (.acc)")->required();
    // A name outside the list fails the parse and ends with status 2, which is what lets
    // FCliPrintRegister use the ledger without testing it again.
    reg->add_option("--ledger", a.ledger, "checking (the default), savings, card or money")
        ->check(CLI::IsMember(FCliLedgerNames()));
    reg->add_option("-o,--output", a.output, "the PDF to write (standard output: -)")->required();
    reg->callback([&] { run = FCliPrintRegister; });

    // FCliParse answers -1 to go on; 0 is an exit too, after the help, so the test is for 0 and
    // above and not for nonzero.
    if (int status = FCliParse(app, argc, argv, "twk print --help, or twk print COMMAND --help");
        status >= 0)
        return status;
    // run stays null unless a command's callback has set it; then the answer is the status for
    // wrong arguments.
    return run != nullptr ? FFinished(run(a, std::cout, std::cerr)) : kExitUnreadable;
}

} // namespace

int main(int argc, char **argv) {
    return FCliMain(FMain, argc, argv);
}
