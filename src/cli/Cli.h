#pragma once
// Shared pieces of the morvel-cli commands.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morvel {
class CustomHighlighter;
class HighlighterSet;
}  // namespace morvel

namespace morvel::cli {

using Args = std::span<const std::string>;

struct Command {
    std::string_view name;
    std::string_view synopsis;  // one line for the overview in --help
    int (*run)(Args args);      // args after the command name
    std::string_view help;      // full help of the command
};

// Every command, in the order --help lists them.
std::span<const Command> Commands();

int RunLanguages(Args args);
int RunTokens(Args args);
int RunExport(Args args);  // CliExport.cpp
int RunBatch(Args args);   // CliBatch.cpp
bool WantsPdf(Args args);  // CliPdf.cpp: --format pdf is among the export arguments
int RunExportPdf(Args args);

// The FTP upload options of the batch command (CliUpload.cpp).
struct UploadArgs {
    bool enabled = false;
    std::string host;
    std::string port;
    std::string user;
    std::string remoteDir;
    bool createDir = false;
    bool deleteLocal = false;
    bool tls = false;
};
// True when args[i] is an upload option (i moves past its value); error tells a missing value.
bool ParseUploadOption(Args args, std::size_t& i, UploadArgs& upload, std::string& error);
// Uploads the outputs with the stored FTP settings overridden by the options; the exit code.
int UploadOutputs(const UploadArgs& upload, const std::vector<std::string>& outputs);

// Exit codes shared by the commands.
constexpr int exitOk = 0;
constexpr int exitFailure = 1;
constexpr int exitUsage = 2;

// Reports "morvel-cli: <message>" on stderr.
void PrintError(std::string_view message);

// The highlighter for a file: the catalogue entry named exactly language, or when language is
// empty the one chosen by the file's extension; null when there is none.
CustomHighlighter* ChooseHighlighter(const HighlighterSet& set, std::string_view language, std::string_view fileName);

}  // namespace morvel::cli
