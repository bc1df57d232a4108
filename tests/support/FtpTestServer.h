/*
 * Runs the FTP server script as a child process for the tests and owns its lifetime. The
 * constructor builds the command line from Options, then forks and execs the interpreter with the
 * child's stdout on a pipe. It blocks until the child prints its port number. Stop kills and reaps
 * the child; the destructor calls it, and so does a failed start, which is why the object cannot
 * be copied. Connections counts the "CONNECT" lines in the log file the script was given.
 */
#pragma once
// Starts tests/support/ftp_server.py (pyftpdlib) on 127.0.0.1 with a free port and a root
// folder of its own, and stops it again.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace morvel::test {

class FtpTestServer {
public:
    struct Options {
        // Passed to the script unchanged as --perm.
        std::string perm = "elradfmwMT";
        std::string tlsCert;
        int throttle = 0;
    };

    FtpTestServer(const std::filesystem::path& folder, const Options& options) : m_root(folder / "ftproot") {
        std::filesystem::create_directories(m_root);
        m_log = (folder / "ftp.log").string();
        std::vector<std::string> args = {"/usr/bin/python3", MORVEL_FTP_SERVER, "--root", m_root.string(),
                                         "--log", m_log, "--perm", options.perm};
        if (!options.tlsCert.empty()) args.insert(args.end(), {"--tls-cert", options.tlsCert});
        // A throttle of 0 leaves the flag out.
        if (options.throttle) args.insert(args.end(), {"--throttle", std::to_string(options.throttle)});
        int pipeFds[2];
        if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
        m_pid = fork();
        if (m_pid == 0) {
            dup2(pipeFds[1], 1);
            close(pipeFds[0]);
            std::vector<char*> argv;
            // Each argv entry points into args, which stays alive until execv replaces the process
            // image.
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails; _exit ends the child without running the parent's
            // atexit handlers or flushing its copied stdio buffers.
            _exit(127);
        }
        close(pipeFds[1]);
        FILE* out = fdopen(pipeFds[0], "r");
        // The first integer the child writes is taken as the port. If the output ends before one
        // appears, the server is treated as not started and the child is killed.
        if (out == nullptr || std::fscanf(out, "%d", &m_port) != 1) {
            Stop();
            throw std::runtime_error("the FTP test server did not start");
        }
        std::fclose(out);
    }
    ~FtpTestServer() { Stop(); }
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    void Stop() {
        if (m_pid > 0) {
            // SIGKILL ends the script at once, waitpid reaps it, and setting m_pid to -1 makes any
            // later Stop do nothing.
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }
    int Port() const { return m_port; }
    const std::filesystem::path& Root() const { return m_root; }
    int Connections() const {
        std::ifstream in(m_log);
        int count = 0;
        for (std::string line; std::getline(in, line);) count += line == "CONNECT";
        return count;
    }

private:
    std::filesystem::path m_root;
    std::string m_log;
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace morvel::test
