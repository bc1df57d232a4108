/*
 * Keeps the FTP settings under the program's registry key and drives one upload run over an
 * FtpClient. ReadFtpSettings and WriteFtpSettings work as a pair over the same value names: the
 * password goes through ProtectText when stored and UnprotectText when read back. UploadOutputs
 * checks the settings, configures the client, connects, prepares the remote folder and then sends
 * the outputs in list order. Each FtpError it catches becomes an FtpUploadOutcome with a message
 * instead of an exception. The two log helpers only format the text that the client's event
 * handlers print.
 */
#include "batch/FtpUpload.h"

#include <charconv>
#include <filesystem>

#include "platform/DataProtection.h"

namespace morvel {

FtpSettings ReadFtpSettings() {
    FtpSettings settings;
    Registry registry;
    // A key that cannot be opened yields the struct defaults, so keepLocalCopies stays on.
    if (!registry.OpenKey(settingsKey, true)) return settings;
    settings.host = registry.ReadString("Host");
    settings.user = registry.ReadString("Username");
    settings.port = registry.ReadString("Port");
    settings.password = UnprotectText(registry.ReadString("Password")).value_or("");
    settings.remoteDir = registry.ReadString("RemoteDir");
    // One try covers all three reads, so a failure on any of them resets all three, including
    // those already read.
    try {
        settings.anonymous = registry.ReadInteger("Anonymous") != 0;
        settings.createDir = registry.ReadInteger("CreateNewDir") != 0;
        settings.keepLocalCopies = registry.ReadInteger("KeepLocalCopies") != 0;
    } catch (const RegistryError&) {
        settings.anonymous = false;
        settings.createDir = false;
        settings.keepLocalCopies = true;
    }
    // UseTLS is checked for existence before it is read, so settings stored without it read as off
    // instead of throwing; it also sits outside the try above.
    settings.useTLS = registry.ValueExists("UseTLS") && registry.ReadInteger("UseTLS") != 0;
    return settings;
}

void WriteFtpSettings(const FtpSettings& settings) {
    Registry registry;
    // Nothing is written when the key cannot be opened; the error text names the first value.
    if (!registry.OpenKey(settingsKey, true)) throw RegistryError("Failed to set data for 'Host'");
    registry.WriteString("Host", settings.host);
    registry.WriteString("Username", settings.user);
    registry.WriteString("Port", settings.port);
    registry.WriteString("Password", ProtectText(settings.password));
    registry.WriteString("RemoteDir", settings.remoteDir);
    registry.WriteInteger("Anonymous", settings.anonymous ? 1 : 0);
    registry.WriteInteger("CreateNewDir", settings.createDir ? 1 : 0);
    registry.WriteInteger("KeepLocalCopies", settings.keepLocalCopies ? 1 : 0);
    registry.WriteInteger("UseTLS", settings.useTLS ? 1 : 0);
}

std::vector<std::string> FtpStatusLogLines(int code, const std::string& text) {
    std::vector<std::string> lines = {text};
    // The client's text always comes first, and only the three codes below add a second line; for
    // example, ftpConnecting gives {text, "Connecting..."}.
    switch (code) {
        case ftpResolving: lines.emplace_back("Resolving host..."); break;
        case ftpConnecting: lines.emplace_back("Connecting..."); break;
        case ftpDisconnecting: lines.emplace_back("Requesting disonnect..."); break;
        default: break;
    }
    return lines;
}

std::string FtpWorkBeginLogLine(std::int64_t bytes) { return "Uploading file (" + std::to_string(bytes) + " bytes.)"; }

FtpUploadResult UploadOutputs(FtpClient& client, FtpSettings& settings, const std::vector<std::string>& outputs) {
    FtpUploadResult result;
    // This check runs before the port parse, so an empty port reports MissingSettings rather than
    // BadPort; neither case makes any client call.
    if (settings.host.empty() || settings.port.empty() || settings.user.empty() || settings.password.empty()) {
        result.outcome = FtpUploadOutcome::MissingSettings;
        return result;
    }
    int port = 0;
    const char* end = settings.port.data() + settings.port.size();
    // The whole string must be decimal digits: "2121" passes, "21a" stops at 'a' and fails, "0"
    // and "70000" fail the range, and a value beyond int reports an error.
    const auto [ptr, error] = std::from_chars(settings.port.data(), end, port);
    if (error != std::errc() || ptr != end || port < 1 || port > 65535) {
        result.outcome = FtpUploadOutcome::BadPort;
        result.message = "'" + settings.port + "' is not a valid integer value";
        return result;
    }
    client.SetUser(settings.user);
    client.SetPassword(settings.password);
    client.SetHost(settings.host);
    client.SetPort(port);
    FtpOptions options;
    options.useTLS = settings.useTLS;
    client.SetOptions(options);
    // Only FtpError becomes ConnectFailed, and its own text is replaced by the fixed connect
    // message.
    try {
        client.Connect();
    } catch (const FtpError&) {
        result.outcome = FtpUploadOutcome::ConnectFailed;
        result.message = ftpConnectErrorText;
        return result;
    }
    // This is written back into the caller's settings, so the caller can report the folder
    // actually used.
    if (settings.remoteDir.empty()) settings.remoteDir = "/";
    std::string current;
    try {
        // The folder is created only when createDir is set and the folder is absent.
        if (settings.createDir && !client.DirectoryExists(settings.remoteDir)) client.MakeDirectory(settings.remoteDir);
        client.ChangeDirectory(settings.remoteDir);
        for (const std::string& output : outputs) {
            // current is set before Upload, and the file is pushed to uploaded only after Upload
            // returns, so during an abort the two differ for the file cut off mid-transfer.
            current = output;
            // The remote name is the local file name without folders, e.g. "/tmp/out/a.cpp.html"
            // becomes "a.cpp.html".
            client.Upload(output, std::filesystem::path(output).filename().string());
            result.uploaded.push_back(output);
            if (!settings.keepLocalCopies) {
                // The error_code overload keeps a failed deletion from throwing, so it neither
                // stops the loop nor changes the outcome.
                std::error_code ec;
                std::filesystem::remove(output, ec);
            }
        }
    } catch (const FtpAbortedError&) {
        result.outcome = FtpUploadOutcome::Aborted;
        result.message = ftpAbortText;
        // No note is added when the abort came before any upload started (current is empty) or
        // right after a file finished.
        if (!current.empty() && (result.uploaded.empty() || result.uploaded.back() != current)) {
            result.message += " The upload of " + std::filesystem::path(current).filename().string() +
                              " was cut short: the file on the server is incomplete.";
        }
        return result;
    } catch (const FtpError& error) {
        result.outcome = FtpUploadOutcome::Failed;
        result.message = error.what();
        return result;
    }
    // This is reached only when every output went up; the error returns above skip Quit and leave
    // the connection open.
    client.Quit();
    return result;
}

}  // namespace morvel
