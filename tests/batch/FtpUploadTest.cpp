// The upload of batch results against a real FTP server on 127.0.0.1, and the stored settings.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "batch/FtpUpload.h"
#include "platform/DataProtection.h"
#include "platform/TempDir.h"
#include "support/FtpTestServer.h"

namespace morvel {
namespace {

namespace fs = std::filesystem;
using test::FtpTestServer;
using test::ReadAll;
using test::TempDir;
using test::WriteAll;

// Each test gets a fresh TempDir with three outputs; two share the name x.cpp.html in different
// folders, and the sizes 1234, 8 and 3000 let a callback tell them apart.
class FtpUpload : public ::testing::Test {
protected:
    // Local outputs a/x.cpp.html (1234 bytes), b/x.cpp.html and b/y.cpp.html.
    FtpUpload() {
        fs::create_directories(m_dir.File("a"));
        fs::create_directories(m_dir.File("b"));
        // This is the upload order: b/x.cpp.html follows a/x.cpp.html into the same flat remote
        // folder, and the 3000-byte file goes last.
        m_outputs = {m_dir.File("a/x.cpp.html"), m_dir.File("b/x.cpp.html"), m_dir.File("b/y.cpp.html")};
        WriteAll(m_outputs[0], std::string(1234, 'a'));
        WriteAll(m_outputs[1], "second x");
        WriteAll(m_outputs[2], std::string(3000, 'y'));
    }
    // The port stays text, as FtpSettings holds it, and is only checked inside UploadOutputs; the
    // user and password are ones the test server accepts.
    FtpSettings Settings(const FtpTestServer& server) const {
        FtpSettings settings;
        settings.host = "127.0.0.1";
        settings.port = std::to_string(server.Port());
        settings.user = "tester";
        settings.password = "secret";
        settings.remoteDir = "pub/docs";
        return settings;
    }
    // The client with its events written into log, as the batch window's memo shows them.
    void Attach(FtpClient& client) {
        client.OnStatus = [this](int code, const std::string& text) {
            for (const std::string& line : FtpStatusLogLines(code, text)) m_log.push_back(line);
        };
        client.OnWorkBegin = [this](FtpWorkMode mode, std::int64_t bytes) {
            if (mode == FtpWorkMode::Write) m_log.push_back(FtpWorkBeginLogLine(bytes));
        };
        client.OnWorkEnd = [this](FtpWorkMode mode) {
            if (mode == FtpWorkMode::Write) m_log.push_back(ftpUploadCompleteLine);
        };
    }
    TempDir m_dir;
    std::vector<std::string> m_outputs;
    std::vector<std::string> m_log;
};

TEST_F(FtpUpload, UploadsEveryOutputInOneConnectionIntoACreatedFolder) {
    FtpTestServer server(m_dir.Path(), {});
    // Only pub exists on the server, so createDir has to make docs inside it.
    fs::create_directories(server.Root() / "pub");
    FtpClient client;
    Attach(client);
    FtpSettings settings = Settings(server);
    settings.createDir = true;
    const FtpUploadResult result = UploadOutputs(client, settings, m_outputs);
    ASSERT_EQ(result.outcome, FtpUploadOutcome::Uploaded) << result.message;
    EXPECT_EQ(result.uploaded, m_outputs);
    EXPECT_EQ(ReadAll((server.Root() / "pub/docs/x.cpp.html").string()), "second x");  // the later one wins
    EXPECT_EQ(ReadAll((server.Root() / "pub/docs/y.cpp.html").string()), std::string(3000, 'y'));
    // One connection carries all three files, and the client is disconnected again once the run
    // succeeds.
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_FALSE(client.Connected());
    for (const std::string& output : m_outputs) EXPECT_TRUE(fs::exists(output));  // local copies kept
    // The begin line of the first, 1234-byte output, and one completion line for each of the three
    // Write transfers.
    EXPECT_NE(std::find(m_log.begin(), m_log.end(), "Uploading file (1234 bytes.)"), m_log.end());
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), std::string(ftpUploadCompleteLine)), 3);
    EXPECT_NE(std::find(m_log.begin(), m_log.end(), "Connecting..."), m_log.end());
    EXPECT_NE(std::find(m_log.begin(), m_log.end(), "Requesting disonnect..."), m_log.end());
    for (const std::string& line : m_log) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

// createDir on a folder that already exists is no error, and keepLocalCopies false removes every
// local output once all are uploaded.
TEST_F(FtpUpload, ReusesAnExistingFolderAndDeletesLocalCopiesWhenAsked) {
    FtpTestServer server(m_dir.Path(), {});
    fs::create_directories(server.Root() / "pub/docs");
    FtpClient client;
    FtpSettings settings = Settings(server);
    settings.createDir = true;
    settings.keepLocalCopies = false;
    ASSERT_EQ(UploadOutputs(client, settings, m_outputs).outcome, FtpUploadOutcome::Uploaded);
    for (const std::string& output : m_outputs) EXPECT_FALSE(fs::exists(output));
    EXPECT_TRUE(fs::exists(server.Root() / "pub/docs/y.cpp.html"));
}

TEST_F(FtpUpload, EmptyRemoteFolderMeansTheRoot) {
    FtpTestServer server(m_dir.Path(), {});
    FtpClient client;
    FtpSettings settings = Settings(server);
    settings.remoteDir.clear();
    ASSERT_EQ(UploadOutputs(client, settings, m_outputs).outcome, FtpUploadOutcome::Uploaded);
    // UploadOutputs writes "/" back into the settings it is given when remoteDir is empty, and the
    // files land in the server root.
    EXPECT_EQ(settings.remoteDir, "/");
    EXPECT_TRUE(fs::exists(server.Root() / "y.cpp.html"));
}

// Each case starts from fresh settings with one field changed: a missing password is refused
// before any connection, a port that is not an integer with a quoted message, a wrong password at
// login.
TEST_F(FtpUpload, RefusalsBeforeAndAtTheConnection) {
    FtpTestServer server(m_dir.Path(), {});
    FtpClient client;
    FtpSettings settings = Settings(server);
    settings.password.clear();
    EXPECT_EQ(UploadOutputs(client, settings, m_outputs).outcome, FtpUploadOutcome::MissingSettings);
    EXPECT_EQ(server.Connections(), 0);

    settings = Settings(server);
    settings.port = "21x";
    const FtpUploadResult badPort = UploadOutputs(client, settings, m_outputs);
    EXPECT_EQ(badPort.outcome, FtpUploadOutcome::BadPort);
    EXPECT_EQ(badPort.message, "'21x' is not a valid integer value");

    settings = Settings(server);
    settings.password = "wrong";
    const FtpUploadResult wrong = UploadOutputs(client, settings, m_outputs);
    EXPECT_EQ(wrong.outcome, FtpUploadOutcome::ConnectFailed);
    EXPECT_EQ(wrong.message, "Error Connecting to Server");
    // A failed login leaves the client disconnected, so the same client can try again.
    EXPECT_FALSE(client.Connected());
}

TEST_F(FtpUpload, ARefusedFolderStopsTheRunAndKeepsTheFiles) {
    FtpTestServer server(m_dir.Path(), {.perm = "elrw"});  // no folder creation
    FtpClient client;
    FtpSettings settings = Settings(server);
    settings.createDir = true;
    settings.keepLocalCopies = false;
    // The folder step fails, so the run stops there and the local files survive even though
    // keepLocalCopies is false.
    const FtpUploadResult result = UploadOutputs(client, settings, m_outputs);
    EXPECT_EQ(result.outcome, FtpUploadOutcome::Failed);
    EXPECT_FALSE(result.message.empty());
    EXPECT_TRUE(client.Connected());  // left open, as the window shows it with "Disconnect"
    for (const std::string& output : m_outputs) EXPECT_TRUE(fs::exists(output));
    client.Quit();

    settings.createDir = false;  // and changing into a missing folder fails too
    EXPECT_EQ(UploadOutputs(client, settings, m_outputs).outcome, FtpUploadOutcome::Failed);
}

TEST_F(FtpUpload, AServerThatStopsMidRunLosesNothingLocally) {
    // The callback reaches the server through this pointer; throttling slows the transfer so Stop
    // lands while the 3000-byte file is still being sent.
    auto server = std::make_unique<FtpTestServer>(m_dir.Path(), FtpTestServer::Options{.throttle = 1000});
    FtpClient client;
    FtpSettings settings = Settings(*server);
    settings.remoteDir = "/";
    settings.keepLocalCopies = false;
    // Set directly instead of through Attach, so this is the only callback; 3000 bytes identifies
    // y.cpp.html, the last output.
    client.OnWorkBegin = [&](FtpWorkMode, std::int64_t bytes) {
        if (bytes == 3000) server->Stop();  // during the last upload
    };
    const FtpUploadResult result = UploadOutputs(client, settings, m_outputs);
    EXPECT_EQ(result.outcome, FtpUploadOutcome::Failed);
    // Two files count as uploaded and only their local copies go, so a/x.cpp.html is deleted and
    // y.cpp.html is kept.
    EXPECT_EQ(result.uploaded.size(), 2u);
    EXPECT_FALSE(fs::exists(m_outputs[0]));
    EXPECT_TRUE(fs::exists(m_outputs[2]));
}

TEST_F(FtpUpload, TheUserCanAbortATransfer) {
    FtpTestServer server(m_dir.Path(), {.throttle = 500});
    FtpClient client;
    FtpSettings settings = Settings(server);
    settings.remoteDir = "/";
    settings.keepLocalCopies = false;
    // Assigned in the callback when the 3000-byte transfer starts and joined after UploadOutputs
    // returns, before client leaves scope, since the thread refers to client.
    std::thread aborter;
    client.OnWorkBegin = [&](FtpWorkMode, std::int64_t bytes) {
        if (bytes == 3000) {
            // Abort comes from a second thread 300 ms into the transfer, while the throttled
            // upload is still running.
            aborter = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                client.Abort();
            });
        }
    };
    const FtpUploadResult result = UploadOutputs(client, settings, m_outputs);
    aborter.join();
    EXPECT_EQ(result.outcome, FtpUploadOutcome::Aborted);
    EXPECT_NE(result.message.find("FTP Connection aborted by user."), std::string::npos);
    EXPECT_NE(result.message.find("y.cpp.html"), std::string::npos);  // the incomplete remote file is named
    EXPECT_TRUE(fs::exists(m_outputs[2]));
    client.Quit();
}

TEST_F(FtpUpload, TlsIsCheckedAndNeverFallsBackToClearText) {
    const std::string cert = m_dir.File("cert.pem");
    // A self-signed certificate whose subjectAltName is the loopback IP, so the host check against
    // the connect address passes; key and certificate share one file, unencrypted because of
    // -nodes.
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                                "-addext subjectAltName=IP:127.0.0.1 -keyout " + cert + " -out " + cert +
                                " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    FtpTestServer tlsServer(m_dir.Path(), {.tlsCert = cert});
    FtpClient client;
    client.SetHost("127.0.0.1");
    client.SetPort(tlsServer.Port());
    client.SetUser("tester");
    client.SetPassword("secret");
    client.SetOptions({.useTLS = true, .caFile = cert});
    // Login and folder changes over the encrypted control connection. (The test server's TLS
    // data channel is not dependable, so no file is sent here.)
    client.Connect();
    EXPECT_TRUE(client.Connected());
    // pub is created on disk after login and the server sees it at once, so changing into it
    // succeeds while missing throws.
    fs::create_directories(tlsServer.Root() / "pub");
    client.ChangeDirectory("pub");
    EXPECT_THROW(client.ChangeDirectory("missing"), FtpError);
    client.Quit();

    client.SetOptions({.useTLS = true});  // the test certificate is in no trust store
    // Without caFile the certificate cannot be verified, so Connect throws instead of going on
    // unchecked.
    EXPECT_THROW(client.Connect(), FtpError);

    TempDir other;
    // A plain server in its own folder: the client reaches it and then gives up when no TLS is
    // offered, so Connections is 1 but the client ends disconnected.
    FtpTestServer plain(other.Path(), {});
    client.SetPort(plain.Port());
    client.SetOptions({.useTLS = true, .caFile = cert});
    EXPECT_THROW(client.Connect(), FtpError);
    EXPECT_EQ(plain.Connections(), 1);
    EXPECT_FALSE(client.Connected());
}

// Relies on main pointing the settings store at a fresh temporary folder, so the first read finds
// nothing and returns the defaults checked here.
TEST(FtpSettingsStore, RoundTripWithTheProtectedPassword) {
    const FtpSettings empty = ReadFtpSettings();
    EXPECT_TRUE(empty.host.empty());
    EXPECT_FALSE(empty.anonymous);
    EXPECT_FALSE(empty.createDir);
    EXPECT_TRUE(empty.keepLocalCopies);

    FtpSettings settings;
    settings.host = "ftp.example.org";
    settings.port = "021";
    settings.user = "anonymous";
    settings.password = "rerir@";
    settings.remoteDir = "/pub";
    settings.anonymous = true;
    settings.createDir = true;
    settings.keepLocalCopies = false;
    WriteFtpSettings(settings);
    const FtpSettings read = ReadFtpSettings();
    EXPECT_EQ(read.port, "021");
    EXPECT_EQ(read.password, "rerir@");
    EXPECT_TRUE(read.anonymous);
    EXPECT_TRUE(read.createDir);
    EXPECT_FALSE(read.keepLocalCopies);

    Registry registry;
    ASSERT_TRUE(registry.OpenKey(settingsKey, false));
    const std::string stored = registry.ReadString("Password");
    // The stored password is the protected form, so the plain text never appears in the store.
    EXPECT_EQ(stored.find("rerir"), std::string::npos);
    // Changing the last four characters breaks the protected form, so the password reads back
    // empty.
    registry.WriteString("Password", stored.substr(0, stored.size() - 4) + "AAAA");  // damaged
    registry.WriteString("Anonymous", "yes");                                       // not an integer
    const FtpSettings damaged = ReadFtpSettings();
    EXPECT_EQ(damaged.password, "");
    EXPECT_FALSE(damaged.anonymous);
    // createDir and keepLocalCopies, written as true and false, read back at their defaults after
    // the damage too.
    EXPECT_FALSE(damaged.createDir);
    EXPECT_TRUE(damaged.keepLocalCopies);
}

TEST(DataProtection, OnlyTheProtectedFormUnprotects) {
    const std::string once = ProtectText("pass word");
    // UnprotectText gives nullopt for plain text and for a malformed string that starts with MV1:.
    EXPECT_NE(once, ProtectText("pass word"));  // a fresh nonce each time
    EXPECT_EQ(UnprotectText(once).value_or("?"), "pass word");
    EXPECT_FALSE(UnprotectText("pass word").has_value());
    EXPECT_FALSE(UnprotectText("MV1:not base64!").has_value());
}

}  // namespace
}  // namespace morvel

namespace morvel {
namespace {

// Returns only the exit status and fills err from a per-process file in the system temp folder;
// stdout is thrown away and stdin comes from /dev/null, so any read of standard input meets end of
// file at once.
int RunCli(const std::string& arguments, std::string& err) {
    const std::string errPath = std::filesystem::temp_directory_path() / ("morvel-cli-err-" + std::to_string(getpid()));
    const int status = std::system((std::string(MORVEL_CLI) + " " + arguments + " >/dev/null 2>" + errPath + " </dev/null").c_str());
    err = test::ReadAll(errPath);
    std::filesystem::remove(errPath);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CliUpload, BatchUploadsWithThePasswordFromTheEnvironmentOnly) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("src/sub"));
    test::WriteAll(dir.File("src/a.cpp"), "int a;\n");
    test::WriteAll(dir.File("src/sub/b.h"), "// b\n");
    FtpTestServer server(dir.Path(), {});
    // No password option is given: the only source is MORVEL_FTP_PASSWORD, and --delete-local
    // removes local outputs after upload.
    const std::string base = "batch --language C++ --upload --host 127.0.0.1 --port " + std::to_string(server.Port()) +
                             " --user tester --remote-dir out --create-dir --delete-local " + dir.File("src");
    std::string err;
    EXPECT_EQ(RunCli(base, err), 1);  // no password anywhere: nothing is sent
    EXPECT_NE(err.find("password"), std::string::npos) << err;
    EXPECT_TRUE(std::filesystem::exists(dir.File("src/a.cpp.html")));
    EXPECT_EQ(server.Connections(), 0);

    // The child inherits the variable through std::system; it is unset right away so no later test
    // sees it.
    setenv("MORVEL_FTP_PASSWORD", "secret", 1);
    const int status = RunCli(base, err);
    unsetenv("MORVEL_FTP_PASSWORD");
    EXPECT_EQ(status, 0) << err;
    EXPECT_NE(test::ReadAll((server.Root() / "out/a.cpp.html").string()).find("<html>"), std::string::npos);
    // b.h.html comes from src/sub but lands directly in out, so the remote folder is flat.
    EXPECT_TRUE(std::filesystem::exists(server.Root() / "out/b.h.html"));
    EXPECT_FALSE(std::filesystem::exists(dir.File("src/a.cpp.html")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("src/a.cpp")));
    EXPECT_NE(err.find("Upload complete."), std::string::npos);
    EXPECT_EQ(err.find("secret"), std::string::npos);
}

}  // namespace
}  // namespace morvel
