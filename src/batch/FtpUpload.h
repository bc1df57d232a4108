#pragma once
// The upload step of a batch export to FTP, without any window: the settings check, connect,
// remote folder preparation, the upload of every output and the removal of local copies. The
// batch window and morvel-cli both run it; the window keeps its labels and its "Disconnect"
// button in step through the client's events.

#include <functional>
#include <string>
#include <vector>

#include "platform/FtpClient.h"
#include "platform/Registry.h"

namespace morvel {

// The FTP settings as the settings window holds them (the port as typed).
struct FtpSettings {
    std::string host;
    std::string port;
    std::string user;
    std::string password;
    std::string remoteDir;
    bool anonymous = false;
    bool createDir = false;
    bool keepLocalCopies = true;
    bool useTLS = false;
};

// The program's settings key, shared by the FTP settings and the batch window.
constexpr const char* settingsKey = "software\\The Palvern Team\\Morvel";

// Reads the stored settings. A missing or non-integer check-box value leaves all three check
// boxes at their defaults (off, off, on); a password that cannot be unprotected reads as empty.
FtpSettings ReadFtpSettings();
// Stores the settings in the order host, user name, port, password (protected), remote folder,
// anonymous, create folder, keep local copies, then "UseTLS".
void WriteFtpSettings(const FtpSettings& settings);

enum class FtpUploadOutcome {
    Uploaded,         // every output uploaded; the connection was closed
    MissingSettings,  // host, port, user name or password empty: nothing was tried
    BadPort,          // the port is no decimal integer
    ConnectFailed,    // "Error Connecting to Server"
    Failed,           // an operation after connecting failed; the connection stays open
    Aborted,          // the user aborted; the connection stays open
};

struct FtpUploadResult {
    FtpUploadOutcome outcome = FtpUploadOutcome::Uploaded;
    std::string message;                // what to show the user; empty when nothing is to be shown
    std::vector<std::string> uploaded;  // local outputs uploaded, in order
};

// The log lines of the client's events, as the batch window's memo shows them.
std::vector<std::string> FtpStatusLogLines(int code, const std::string& text);
std::string FtpWorkBeginLogLine(std::int64_t bytes);
constexpr const char* ftpUploadCompleteLine = "Upload complete.";
constexpr const char* ftpConnectErrorText = "Error Connecting to Server";
constexpr const char* ftpConnectErrorCaption = "Connection Error";
constexpr const char* ftpAbortText = "FTP Connection aborted by user.";
constexpr const char* ftpAbortCaption = "FTP Connection";

// Uploads the outputs with client. An empty remote folder becomes "/" in settings. Files
// that were not uploaded stay on disk, also when local copies are not kept.
FtpUploadResult UploadOutputs(FtpClient& client, FtpSettings& settings, const std::vector<std::string>& outputs);

}  // namespace morvel
