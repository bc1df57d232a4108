#pragma once
// An FTP client for uploading batch results: one control connection per session (one reused
// libcurl handle), login, make and change directory, binary upload, quit and abort, with
// status and transfer events. Optional explicit TLS with the certificate checked against the
// system's trust store (or a given CA file); with TLS on, a server without it is an error.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Errors.h"

namespace morvel {

class FtpError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// An operation ended by Abort.
class FtpAbortedError : public FtpError {
public:
    using FtpError::FtpError;
};

enum class FtpWorkMode { Read, Write };

// Status codes of OnStatus.
constexpr int ftpResolving = 0;
constexpr int ftpConnecting = 1;
constexpr int ftpConnected = 2;
constexpr int ftpDisconnecting = 3;

struct FtpOptions {
    int connectTimeoutSeconds = 20;  // connecting and each server reply
    int stallTimeoutSeconds = 60;    // a transfer with no progress for this long fails
    bool useTLS = false;
    std::string caFile;              // empty: the system's trust store
};

class FtpClient {
public:
    FtpClient();
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    void SetUser(const std::string& user) { m_user = user; }
    void SetPassword(const std::string& password) { m_password = password; }
    void SetHost(const std::string& host) { m_host = host; }
    void SetPort(int port) { m_port = port; }
    void SetOptions(const FtpOptions& options) { m_options = options; }

    // Opens the control connection and logs in; FtpError on any failure.
    void Connect();
    bool Connected() const { return m_connected; }
    // Whether the folder can be changed into (relative to the login folder unless absolute).
    bool DirectoryExists(const std::string& folder);
    void MakeDirectory(const std::string& folder);
    void ChangeDirectory(const std::string& folder);
    const std::string& CurrentDirectory() const { return m_directory; }
    // Sends the local file under remoteName into the current folder, replacing a file there.
    void Upload(const std::string& localPath, const std::string& remoteName);
    // When connected: says goodbye and closes the connection (OnDisconnected).
    void Quit();
    // Ends a transfer in progress as soon as possible; safe to call from another thread.
    void Abort() { m_abort = true; }

    std::function<void(int code, const std::string& text)> OnStatus;
    std::function<void()> OnConnected;
    std::function<void()> OnDisconnected;
    std::function<void(FtpWorkMode mode, std::int64_t bytes)> OnWorkBegin;
    std::function<void(FtpWorkMode mode)> OnWorkEnd;

private:
    struct Handle;
    void Perform(const std::string& url, const char* what);
    std::string BaseUrl() const;
    std::string FolderUrl(const std::string& folder) const;
    void Status(int code, const std::string& text) {
        if (OnStatus) OnStatus(code, text);
    }
    void Disconnected();

    std::unique_ptr<Handle> m_handle;
    std::string m_user;
    std::string m_password;
    std::string m_host;
    int m_port = 21;
    FtpOptions m_options;
    std::string m_directory;
    bool m_connected = false;
    std::atomic<bool> m_abort{false};
};

}  // namespace morvel
