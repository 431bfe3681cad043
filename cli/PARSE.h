// The command line of twk and of twk-print taken apart with CLI11: the one way both tell wrong
// arguments, and the ledger names their options take.
#pragma once

#include "cli/SHOW.h"
#include "data/KINDS.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>
#include <vector>

// Parses the command line into `app`. Answers -1 when it was parsed; otherwise the status to
// exit with: 0 after the help or the version, kExitUnreadable after wrong arguments, told on
// standard error with `again` (where to read the help) after them.
inline int FCliParse(CLI::App &app, int argc, char **argv, const char *again) {
    try {
        app.parse(argc, argv);
        return -1;
    } catch (const CLI::CallForHelp &e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp &e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion &e) {
        return app.exit(e);
    } catch (const CLI::ParseError &e) {
        std::cerr << "twk: " << e.what() << "\n(" << again << ")\n";
        return kExitUnreadable;
    }
}

// The names of the four ledgers, as --ledger takes them: checking, savings, card, money.
inline std::vector<std::string> FCliLedgerNames() {
    std::vector<std::string> names;
    for (const LedgerFacts &ledger : kLedgers)
        names.emplace_back(ledger.name);
    return names;
}
