/*
 * Drives one libcurl easy handle per connection. Connect creates the handle and sets its options
 * once; each later operation changes only NOBODY, UPLOAD or QUOTE before Perform runs a request on
 * that same handle. A header callback keeps the last server reply line for error messages. A
 * progress callback turns Abort into a callback abort, which Perform reports as FtpAbortedError.
 * Connect must succeed before the other operations, which check m_connected.
 */
#include "platform/FtpClient.h"

#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace morvel {

namespace {

void GlobalInit() {
    static std::once_flag once;
    // call_once makes the global initialisation run once per process, even when clients are built
    // on several threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Each segment of a folder escaped for a URL; "a b/c" -> "a%20b/c".
std::string EscapePath(CURL* curl, const std::string& path) {
    std::string result;
    std::size_t start = 0;
    // The <= lets the last segment run even when it is empty: "a/" gives "a", then '/', then an
    // empty segment, so the result is "a/".
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string segment = path.substr(start, end - start);
        char* escaped = curl_easy_escape(curl, segment.c_str(), static_cast<int>(segment.size()));
        // A failed escape adds nothing rather than dereferencing null.
        result += escaped ? escaped : "";
        curl_free(escaped);
        if (end < path.size()) result += '/';
        start = end + 1;
    }
    return result;
}

}  // namespace

struct FtpClient::Handle {
    CURL* curl = nullptr;
    std::string lastReply;  // the server's last reply line, for error messages
    // libcurl writes its detailed message here during a transfer; being a member of Handle, the
    // buffer lives as long as the curl handle.
    char error[CURL_ERROR_SIZE] = {};
    ~Handle() {
        if (curl) curl_easy_cleanup(curl);
    }
};

FtpClient::FtpClient() { GlobalInit(); }

FtpClient::~FtpClient() = default;

std::string FtpClient::BaseUrl() const {
    const bool ipv6 = m_host.find(':') != std::string::npos && m_host.front() != '[';
    return "ftp://" + (ipv6 ? "[" + m_host + "]" : m_host) + ":" + std::to_string(m_port) + "/";
}

std::string FtpClient::FolderUrl(const std::string& folder) const {
    std::string path = folder;
    std::string url = BaseUrl();
    // URL paths are relative to the login folder, so the leading slash is sent escaped as "%2F".
    // For example, "/pub/x/" gives the base URL + "%2Fpub/x/".
    if (path.starts_with("/")) {
        url += "%2F";  // an absolute folder on the server
        path.erase(0, 1);
    }
    while (!path.empty() && path.back() == '/') path.pop_back();
    // Trailing slashes were removed, so the URL ends in exactly one; an empty folder, or one made
    // only of slashes, adds nothing.
    if (!path.empty()) url += EscapePath(m_handle->curl, path) + "/";
    return url;
}

void FtpClient::Perform(const std::string& url, const char* what) {
    CURL* curl = m_handle->curl;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Both are cleared so that a message never carries text from an earlier request.
    m_handle->error[0] = '\0';
    m_handle->lastReply.clear();
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) return;
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        // The flag is reset so the next operation is not aborted at once.
        m_abort = false;
        throw FtpAbortedError(std::string(what) + " aborted by user.");
    }
    std::string message = std::string(what) + " failed: ";
    message += m_handle->error[0] ? m_handle->error : curl_easy_strerror(code);
    // The reply is appended only when libcurl's message does not already contain it.
    if (!m_handle->lastReply.empty() && message.find(m_handle->lastReply) == std::string::npos) {
        message += " (server: " + m_handle->lastReply + ")";
    }
    throw FtpError(message);
}

void FtpClient::Connect() {
    if (m_connected) Quit();
    m_abort = false;
    // Each connection gets a fresh handle; assigning it destroys any earlier one.
    m_handle = std::make_unique<Handle>();
    m_handle->curl = curl_easy_init();
    if (m_handle->curl == nullptr) throw FtpError("The FTP client could not be created.");
    CURL* curl = m_handle->curl;
    curl_easy_setopt(curl, CURLOPT_USERNAME, m_user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, m_password.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, m_handle->error);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_options.connectTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(m_options.connectTimeoutSeconds));
    // With a limit of 1 byte/s, a transfer fails once it has stalled for stallTimeoutSeconds.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(m_options.stallTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    if (m_options.useTLS) {
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        if (!m_options.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, m_options.caFile.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION,
                     +[](char* data, size_t size, size_t count, void* user) -> size_t {
                         auto* handle = static_cast<Handle*>(user);
                         std::string line(data, size * count);
                         while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
                         if (!line.empty()) handle->lastReply = line;
                         return size * count;
                     });
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, m_handle.get());
    // Progress must be switched on, or the transfer-info callback never runs.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION,
                     +[](void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
                         // A non-zero return ends the transfer with CURLE_ABORTED_BY_CALLBACK.
                         return static_cast<FtpClient*>(user)->m_abort ? 1 : 0;
                     });
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    // With NOBODY set, a request on a folder URL only logs in and changes folder; Upload switches
    // it off and back.
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);

    Status(ftpResolving, "Resolving " + m_host + ".");
    Status(ftpConnecting, "Connecting to " + m_host + " on port " + std::to_string(m_port) + ".");
    try {
        Perform(BaseUrl(), "Connecting");
    } catch (...) {
        // A failed connect drops the handle, and m_connected stays false.
        m_handle.reset();
        throw;
    }
    // An empty folder stands for the login folder, since FolderUrl("") is just the base URL.
    m_directory.clear();
    m_connected = true;
    Status(ftpConnected, "Connected to " + m_host + ".");
    if (OnConnected) OnConnected();
}

bool FtpClient::DirectoryExists(const std::string& folder) {
    if (!m_connected) throw FtpError("Not connected.");
    CURL* curl = m_handle->curl;
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_URL, FolderUrl(folder).c_str());
    m_handle->lastReply.clear();
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) return true;
    // libcurl reports a failed change of folder as CURLE_REMOTE_ACCESS_DENIED, which is read here
    // as a missing folder; any other failure throws.
    if (code == CURLE_REMOTE_ACCESS_DENIED) return false;
    throw FtpError(std::string("Looking for the folder failed: ") + curl_easy_strerror(code));
}

void FtpClient::MakeDirectory(const std::string& folder) {
    if (!m_connected) throw FtpError("Not connected.");
    CURL* curl = m_handle->curl;
    // The MKD line is sent verbatim, so the folder reaches the server unescaped.
    const std::string command = "MKD " + folder;
    curl_slist* quote = curl_slist_append(nullptr, command.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_QUOTE, quote);
    try {
        Perform(BaseUrl(), "Creating the folder");
    } catch (...) {
        // QUOTE is cleared before the list is freed, on both paths, so the handle holds no
        // dangling pointer and later requests do not repeat MKD.
        curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
        curl_slist_free_all(quote);
        throw;
    }
    curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(quote);
}

void FtpClient::ChangeDirectory(const std::string& folder) {
    if (!m_connected) throw FtpError("Not connected.");
    curl_easy_setopt(m_handle->curl, CURLOPT_NOBODY, 1L);
    Perform(FolderUrl(folder), "Changing to the folder");
    m_directory = folder;
}

void FtpClient::Upload(const std::string& localPath, const std::string& remoteName) {
    if (!m_connected) throw FtpError("Not connected.");
    std::FILE* file = std::fopen(localPath.c_str(), "rb");
    if (file == nullptr) throw FtpError("Cannot open file \"" + localPath + "\".");
    std::error_code ec;
    // A size that cannot be read does not stop the upload: libcurl is told -1 (unknown) and
    // OnWorkBegin gets 0.
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(localPath, ec));
    CURL* curl = m_handle->curl;
    curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READDATA, file);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(ec ? -1 : size));
    if (OnWorkBegin) OnWorkBegin(FtpWorkMode::Write, ec ? 0 : size);
    // For folder "out" and name "a b.txt", the URL is the base URL + "out/a%20b.txt".
    const std::string url = FolderUrl(m_directory) + EscapePath(curl, remoteName);
    try {
        // The temporary message string lives until the end of this full expression, which covers
        // the whole Perform call.
        Perform(url, ("Uploading " + remoteName).c_str());
    } catch (...) {
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        std::fclose(file);
        throw;
    }
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
    // UPLOAD and NOBODY are put back so later folder requests do not upload.
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    std::fclose(file);
    // OnWorkEnd runs only after a successful upload.
    if (OnWorkEnd) OnWorkEnd(FtpWorkMode::Write);
}

void FtpClient::Quit() {
    if (!m_connected) return;
    Status(ftpDisconnecting, "Disconnecting from " + m_host + ".");
    m_handle.reset();  // sends QUIT and closes the connection
    Disconnected();
}

void FtpClient::Disconnected() {
    m_connected = false;
    // An Abort that arrives between sessions is discarded here.
    m_abort = false;
    if (OnDisconnected) OnDisconnected();
}

}  // namespace morvel
