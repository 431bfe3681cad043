// A statement file of any of the four formats, its format found by its content: the one call
// that the import dialog and twk make to read what the user chose.
#pragma once

#include <string>
#include <string_view>

#include "import/BANKLINE.h"
#include "import/RD_QIF.h"

enum class StatementFormat { ofx, qif, csv, camt, unknown };

// The format of a statement by its content (and, for a file whose content says nothing, its
// name's extension). An OFX header (`OFXHEADER:`, `<?OFX`) or an OFX element is OFX; XML whose
// root is in an ISO 20022 camt namespace is camt (a camt.052 report too, which its reader then
// refuses in words); a first line `!Type:`, `!Account`, `!Option` or `!Clear` is QIF. Without
// any of these, the extension .ofx, .qfx, .qif or .xml names the format; other text is CSV. Other
// XML, a file that holds NUL bytes (no text), and an empty file without such an extension are
// `unknown`.
StatementFormat FStatementFormat(std::string_view bytes, const std::string &name);
// "OFX", "QIF", "CSV", "camt.053"; "unknown".
const char *FStatementFormatName(StatementFormat format);

// Reads the statement file at `path` (a CSV file with the rules file `rules_path`, which is then
// required), with the day/month order for a QIF file whose dates do not tell it. A file that
// cannot be read, is too large (over 256 MB), or is of no known format gives a StatementRead
// whose error says so in words naming the file. Every error names the file: a reader's "line 12:
// MESSAGE" comes as "PATH: line 12: MESSAGE", `error_line` as the reader set it.
StatementRead FReadStatementFile(const std::string &path, const std::string &rules_path,
                                 DateOrder order);
// The same, telling the format it read the file as (`unknown` when it could not be read).
StatementRead FReadStatementFile(const std::string &path, const std::string &rules_path,
                                 DateOrder order, StatementFormat &format);

// The largest statement or rules file that is read.
constexpr long long kStatementMaxBytes = 256LL * 1024 * 1024;
