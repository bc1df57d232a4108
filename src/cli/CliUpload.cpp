// morvel-cli batch --upload: the batch results sent to the FTP server of the stored settings,
// or of the options given.

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "batch/FtpUpload.h"
#include "cli/Cli.h"

namespace morvel::cli {

namespace {

// Reads a line from the terminal without echoing it; empty when there is no terminal.
std::string PromptPassword(const std::string& prompt) {
    // /dev/tty is opened directly, so the prompt and reply use the terminal even when standard
    // input or output is redirected.
    FILE* tty = std::fopen("/dev/tty", "r+");
    if (tty == nullptr) return {};
    std::fputs(prompt.c_str(), tty);
    std::fflush(tty);
    termios old{};
    // If the terminal attributes cannot be read, the password is still read, but with echo on.
    const bool hide = tcgetattr(fileno(tty), &old) == 0;
    if (hide) {
        termios quiet = old;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH also discards input typed before the prompt, so that input cannot become part
        // of the password.
        tcsetattr(fileno(tty), TCSAFLUSH, &quiet);
    }
    std::string password;
    for (int c; (c = std::fgetc(tty)) != EOF && c != '\n';) password.push_back(static_cast<char>(c));
    if (hide) tcsetattr(fileno(tty), TCSAFLUSH, &old);
    // The user's Enter was not echoed, so the line break is printed here.
    std::fputs("\n", tty);
    std::fclose(tty);
    return password;
}

}  // namespace

bool ParseUploadOption(Args args, std::size_t& i, UploadArgs& upload, std::string& error) {
    const std::string& arg = args[i];
    // Always returns true, even for a missing value, so the caller knows the option was consumed
    // and checks error.
    auto value = [&](std::string& target) {
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
        } else {
            target = args[++i];
        }
        return true;
    };
    if (arg == "--upload") {
        upload.enabled = true;
        return true;
    }
    if (arg == "--host") return value(upload.host);
    if (arg == "--port") return value(upload.port);
    if (arg == "--user") return value(upload.user);
    if (arg == "--remote-dir") return value(upload.remoteDir);
    if (arg == "--create-dir") {
        upload.createDir = true;
        return true;
    }
    if (arg == "--delete-local") {
        upload.deleteLocal = true;
        return true;
    }
    if (arg == "--tls") {
        upload.tls = true;
        return true;
    }
    return false;
}

int UploadOutputs(const UploadArgs& upload, const std::vector<std::string>& outputs) {
    // Options override stored values only when given. The flags can only switch creation, deletion
    // and TLS on, never off.
    FtpSettings settings = ReadFtpSettings();
    if (!upload.host.empty()) settings.host = upload.host;
    if (!upload.port.empty()) settings.port = upload.port;
    if (!upload.user.empty()) settings.user = upload.user;
    if (!upload.remoteDir.empty()) settings.remoteDir = upload.remoteDir;
    if (upload.createDir) settings.createDir = true;
    if (upload.deleteLocal) settings.keepLocalCopies = false;
    if (upload.tls) settings.useTLS = true;
    // A non-empty MORVEL_FTP_PASSWORD replaces the stored password.
    if (const char* password = std::getenv("MORVEL_FTP_PASSWORD"); password != nullptr && *password != '\0') {
        settings.password = password;
    }
    // The prompt is the last resort. It appears only when neither the settings nor the environment
    // supplied a password, a host is known and standard input is a terminal.
    if (settings.password.empty() && !settings.host.empty() && ::isatty(STDIN_FILENO)) {
        settings.password = PromptPassword("FTP password for " + settings.user + "@" + settings.host + ": ");
    }

    FtpClient client;
    client.OnStatus = [](int code, const std::string& text) {
        for (const std::string& line : FtpStatusLogLines(code, text)) std::cerr << line << '\n';
    };
    client.OnWorkBegin = [](FtpWorkMode mode, std::int64_t bytes) {
        if (mode == FtpWorkMode::Write) std::cerr << FtpWorkBeginLogLine(bytes) << '\n';
    };
    client.OnWorkEnd = [](FtpWorkMode mode) {
        if (mode == FtpWorkMode::Write) std::cerr << ftpUploadCompleteLine << '\n';
    };
    const FtpUploadResult result = UploadOutputs(client, settings, outputs);
    // Quit is called for every outcome, including those where UploadOutputs leaves the connection
    // open.
    client.Quit();
    switch (result.outcome) {
        case FtpUploadOutcome::Uploaded:
            // settings.remoteDir is the folder actually used, "/" when it was empty, because
            // UploadOutputs writes it back.
            std::cout << "Uploaded " << result.uploaded.size() << " files to " << settings.host << ':'
                      << settings.remoteDir << ".\n";
            return exitOk;
        case FtpUploadOutcome::MissingSettings:
            PrintError("no upload: the FTP host, port, user name or password is not set "
                       "(see morvel-cli batch --help); the exported files stay on disk");
            return exitFailure;
        default:
            // Appends how many files remain, e.g. 5 outputs with 2 uploaded gives "(3 files not
            // uploaded stay on disk)". No suffix is added when all files were sent.
            PrintError(result.message + (result.uploaded.size() < outputs.size()
                                             ? " (" + std::to_string(outputs.size() - result.uploaded.size()) +
                                                   " files not uploaded stay on disk)"
                                             : std::string()));
            return exitFailure;
    }
}

}  // namespace morvel::cli
